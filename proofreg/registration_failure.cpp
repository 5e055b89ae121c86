/*
 * Holds one failure text per thread; a new note replaces the last, and an empty text means none
 * was noted since the last clear.
 */
#include "proofreg/registration_failure.h"

#include "platform/registry/registry.h"

namespace {

std::string& Failure() {
  thread_local std::string failure;
  return failure;
}

}  // namespace

const std::string& LastRegistrationFailure() { return Failure(); }

void ClearRegistrationFailure() { Failure().clear(); }

void NoteRegistrationFailure(const std::string& subKey) {
  const std::string cause = platform::RegistryLastError();
  // Without a cause from the registry a general text follows the key.
  Failure() = subKey + ": " + (cause.empty() ? std::string("the registry refused the change") : cause);
}
