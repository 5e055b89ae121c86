// A proofing-tool registration of a package: the registry key path with the
// engine and dictionary file names. A copy carries those three and leaves
// the name empty, so every word key loaded from a kit file has an empty name.
#pragma once

#include <list>
#include <string>

#include "setup/kit/setup_collection.h"
#include "setup/kit/setup_reg_key.h"

class CSetupWordKey : public CSetupRegKey {
 public:
  // Smallest record in a kit file: four empty strings.
  static constexpr std::size_t kMinimumRecordBytes = 4;

  CSetupWordKey() = default;
  CSetupWordKey(std::string key, std::string engine, std::string dictionary);
  CSetupWordKey(const CSetupWordKey& other);
  CSetupWordKey& operator=(const CSetupWordKey& other);

  // Name, key path, engine, dictionary.
  void Serialize(KitArchive& archive) override;

  // Registration operations follow here.

  virtual void Assign(const CSetupWordKey& other);
  virtual const std::string& GetEngine() const;
  virtual const std::string& GetDictionary() const;

 protected:
  std::string m_strEngine;
  std::string m_strDictionary;
};

// New elements go to the tail.
class CSetupWordKeyList : public std::list<CSetupWordKey> {
 public:
  using std::list<CSetupWordKey>::list;
  bool ForEach(const ForEachCallback<CSetupWordKey>& callback, void* callerValue) const {
    return ForEachCopy(*this, callback, callerValue);
  }
};
