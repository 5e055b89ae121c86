// A proofing-tool registration of a package: the registry key path with the
// engine and dictionary file names. A copy carries those three and leaves
// the name empty, so every word key loaded from a kit file has an empty name.
#pragma once

#include <list>
#include <string>

#include "setup/kit/setup_collection.h"
#include "setup/kit/setup_reg_key.h"

class KitEntryServices;

namespace platform {
struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
}  // namespace platform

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

  // The registration operations hand the entry to the tool registration
  // (proofreg/word_key_entry.h); the shared proofing folder comes from the
  // run the key serves.

  // Writes the tool's Engine and Dictionary values, or the one named value
  // of a Morphologic or language key. False when the engine is one of
  // Zezivi's own and no registered copy of it exists (the values are still
  // written), and when the registry refused the values (the cause is kept,
  // see proofreg/registration_failure.h).
  bool Register() override;
  // The same with the proofing folder given (a walk over many keys asks the
  // run for it once).
  bool RegisterIn(const std::string& proofFolder) const;
  const std::string& GetKey() const override;
  // Deletes the entry's key with its Clients subkey, its LCID key unless
  // that is 1033 or 2057, and a grammar lexicon's settings; a key that holds
  // more than the registration wrote stays. False when the registry refused
  // a deletion.
  virtual bool Unregister();
  // Whether the entry's key exists.
  virtual bool IsRegistered();
  // The hive the key path names (any name but HKEY_LOCAL_MACHINE means the
  // current user's). Changes nothing.
  virtual platform::HKEY GetRootKey();
  // The key path below the hive, upper-cased, with the proofing-tools root
  // of its hive put into a path that has no "SOFTWARE".
  virtual void GetSubKey(std::string& subKey);
  // The shared proofing folder, ending in a backslash.
  virtual void GetProofFolder(std::string& folder);

  virtual void Assign(const CSetupWordKey& other);
  virtual const std::string& GetEngine() const;
  virtual const std::string& GetDictionary() const;

  // The run this key serves (its proofing folder); null for none, when the
  // folder is empty. A copy serves the same run; Assign leaves it alone.
  void SetEntryServices(const KitEntryServices* services) { m_pServices = services; }

 protected:
  std::string m_strEngine;
  std::string m_strDictionary;
  const KitEntryServices* m_pServices = nullptr;  // not owned
};

// New elements go to the tail.
class CSetupWordKeyList : public std::list<CSetupWordKey> {
 public:
  using std::list<CSetupWordKey>::list;
  bool ForEach(const ForEachCallback<CSetupWordKey>& callback, void* callerValue) const {
    return ForEachCopy(*this, callback, callerValue);
  }
};
