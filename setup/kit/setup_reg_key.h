// A registry key path. The kit holds no plain keys; this is the base of the
// proofing-tool registration (setup_word_key.h). A copy carries the key path
// only: the copy's name stays empty.
#pragma once

#include <string>

#include "setup/kit/setup_atom.h"

class CSetupRegKey : public CSetupAtom {
 public:
  CSetupRegKey() = default;
  explicit CSetupRegKey(std::string key) : m_strKey(std::move(key)) {}
  CSetupRegKey(const CSetupRegKey& other) : CSetupAtom(), m_strKey(other.m_strKey) {}
  CSetupRegKey& operator=(const CSetupRegKey& other);

  // Name, then key path.
  void Serialize(KitArchive& archive) override;

  // True: a registry key is something that registers.
  bool Register() override;
  virtual void CopyKey(const CSetupRegKey& other);
  virtual const std::string& GetKey() const;

 protected:
  std::string m_strKey;
};
