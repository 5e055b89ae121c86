/*
 * Couples a key path with its engine and dictionary names and passes them to the registration
 * functions. Register asks the virtual GetProofFolder for the folder and leaves the work to
 * RegisterIn, which uses only the folder it is given. Those functions get m_strKey itself, so
 * overriding GetKey does not change which key is registered.
 */
#include "setup/kit/setup_word_key.h"

#include "proofreg/word_key_entry.h"
#include "setup/kit/archive.h"
#include "setup/kit/kit_entry_services.h"

CSetupWordKey::CSetupWordKey(std::string key, std::string engine, std::string dictionary)
    : CSetupRegKey(std::move(key)),
      m_strEngine(std::move(engine)),
      m_strDictionary(std::move(dictionary)) {}

CSetupWordKey::CSetupWordKey(const CSetupWordKey& other)
    : CSetupRegKey(other),
      m_strEngine(other.m_strEngine),
      m_strDictionary(other.m_strDictionary),
      m_pServices(other.m_pServices) {}

CSetupWordKey& CSetupWordKey::operator=(const CSetupWordKey& other) {
  // Assign is virtual, so an override in a derived class also decides what plain assignment
  // copies.
  Assign(other);
  return *this;
}

void CSetupWordKey::Serialize(KitArchive& archive) {
  // The base part comes first; this order is the record's layout, so changing it would make saved
  // kits unreadable.
  CSetupRegKey::Serialize(archive);
  archive.String(m_strEngine);
  archive.String(m_strDictionary);
}

void CSetupWordKey::Assign(const CSetupWordKey& other) {
  CopyKey(other);
  m_strEngine = other.m_strEngine;
  m_strDictionary = other.m_strDictionary;
}

const std::string& CSetupWordKey::GetEngine() const { return m_strEngine; }

const std::string& CSetupWordKey::GetDictionary() const { return m_strDictionary; }

const std::string& CSetupWordKey::GetKey() const { return m_strKey; }

bool CSetupWordKey::Register() {
  std::string folder;
  GetProofFolder(folder);
  return RegisterIn(folder);
}

bool CSetupWordKey::RegisterIn(const std::string& proofFolder) const {
  return RegisterWordKey(m_strKey, m_strEngine, m_strDictionary, proofFolder);
}

bool CSetupWordKey::Unregister() { return UnregisterWordKey(m_strKey, m_strEngine, m_strDictionary); }

bool CSetupWordKey::IsRegistered() { return IsWordKeyRegistered(m_strKey); }

platform::HKEY CSetupWordKey::GetRootKey() { return WordKeyRoot(m_strKey); }

void CSetupWordKey::GetSubKey(std::string& subKey) { subKey = WordKeySubKey(m_strKey); }

void CSetupWordKey::GetProofFolder(std::string& folder) {
  folder = m_pServices != nullptr ? m_pServices->ProofFolder() : std::string();
}
