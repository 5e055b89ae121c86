/*
 * The label is the inherited name, so a disk's record is one string.
 */
#include "setup/kit/setup_disk.h"

void CSetupDisk::Serialize(KitArchive& archive) { CSetupAtom::Serialize(archive); }

void CSetupDisk::SetLabel(const std::string& label) { m_strName = label; }

void CSetupDisk::CopyFrom(const CSetupDisk& other) { CopyName(other); }
