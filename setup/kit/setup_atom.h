// The root of the kit classes: a named object that can serialize itself.
#pragma once

#include <string>

class KitArchive;

class CSetupAtom {
 public:
  CSetupAtom() = default;
  explicit CSetupAtom(std::string name) : m_strName(std::move(name)) {}
  CSetupAtom(const CSetupAtom&) = default;
  CSetupAtom& operator=(const CSetupAtom&) = default;
  CSetupAtom(CSetupAtom&&) noexcept = default;
  CSetupAtom& operator=(CSetupAtom&&) noexcept = default;
  virtual ~CSetupAtom() = default;

  // Writes or reads the name, by the archive's direction.
  virtual void Serialize(KitArchive& archive);

  // False here; only registry keys register.
  virtual bool Register();
  virtual void CopyName(const CSetupAtom& other);
  virtual const std::string& GetName() const;
  virtual void SetName(const std::string& name);

 protected:
  std::string m_strName;
};
