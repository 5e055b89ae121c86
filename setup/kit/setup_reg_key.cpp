/*
 * Copies and serialises a registry key path. Assignment goes through the virtual CopyKey, so an
 * override takes part, and leaves the target's name unchanged.
 */
#include "setup/kit/setup_reg_key.h"

#include "setup/kit/archive.h"

CSetupRegKey& CSetupRegKey::operator=(const CSetupRegKey& other) {
  CopyKey(other);
  return *this;
}

void CSetupRegKey::Serialize(KitArchive& archive) {
  CSetupAtom::Serialize(archive);
  archive.String(m_strKey);
}

bool CSetupRegKey::Register() { return true; }

void CSetupRegKey::CopyKey(const CSetupRegKey& other) { m_strKey = other.m_strKey; }

const std::string& CSetupRegKey::GetKey() const { return m_strKey; }
