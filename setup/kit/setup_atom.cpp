/*
 * Keeps a name and passes it through the archive in either direction; Register answers false
 * unless a derived class overrides it.
 */
#include "setup/kit/setup_atom.h"

#include "setup/kit/archive.h"

void CSetupAtom::Serialize(KitArchive& archive) { archive.String(m_strName); }

bool CSetupAtom::Register() { return false; }

void CSetupAtom::CopyName(const CSetupAtom& other) { m_strName = other.m_strName; }

const std::string& CSetupAtom::GetName() const { return m_strName; }

void CSetupAtom::SetName(const std::string& name) { m_strName = name; }
