// Why the last registration on this thread could not be written: the
// registry's own cause (a Wine server running for the image, a damaged hive,
// a hive file that cannot be replaced, a full file system). A run clears it
// before it registers and reads it afterwards, to tell a registry that
// refused the change from Zezivi's missing proofing files.
#pragma once

#include <string>

const std::string& LastRegistrationFailure();
void ClearRegistrationFailure();
void NoteRegistrationFailure(const std::string& subKey);
