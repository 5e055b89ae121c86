#include "setup/kit/setup_word_key.h"

#include "setup/kit/archive.h"

CSetupWordKey::CSetupWordKey(std::string key, std::string engine, std::string dictionary)
    : CSetupRegKey(std::move(key)),
      m_strEngine(std::move(engine)),
      m_strDictionary(std::move(dictionary)) {}

CSetupWordKey::CSetupWordKey(const CSetupWordKey& other)
    : CSetupRegKey(other), m_strEngine(other.m_strEngine), m_strDictionary(other.m_strDictionary) {}

CSetupWordKey& CSetupWordKey::operator=(const CSetupWordKey& other) {
  Assign(other);
  return *this;
}

void CSetupWordKey::Serialize(KitArchive& archive) {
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
