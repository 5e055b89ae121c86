/*
 * Checks how packages renumber file indexes, copy, address word keys by position and load from a
 * record, along with the copy and registration rules of the other kit classes. Records go through
 * an archive over memory, so no kit file is needed. The helpers flatten a package's indexes and
 * keys into plain vectors, which lets one comparison cover content, order and count.
 */
#include "setup/kit/setup_package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/host/memory_stream.h"
#include "setup/kit/archive.h"
#include "setup/kit/setup_disk.h"

namespace {

std::vector<std::uint16_t> IndexesOf(const CSetupPackage& package) {
  std::vector<std::uint16_t> indexes;
  for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
    indexes.push_back(package.GetFileIndex(i));
  }
  return indexes;
}

// Walks until GetWordKey answers null, so it relies on that answer for the first position past the
// end. Each key becomes name|key|engine|dictionary; a leading bar means an empty name.
std::vector<std::string> KeysOf(CSetupPackage& package) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; CSetupWordKey* key = package.GetWordKey(i); ++i) {
    keys.push_back(key->GetName() + "|" + key->GetKey() + "|" + key->GetEngine() + "|" +
                   key->GetDictionary());
  }
  return keys;
}

// The indexes need no files behind them, because AddFileIndex does not check them.
CSetupPackage Package(const std::string& name, std::vector<std::uint16_t> indexes) {
  CSetupPackage package(name);
  for (std::uint16_t index : indexes) package.AddFileIndex(index);
  return package;
}

TEST(CSetupPackage, OnFileRemovedRenumbersAndDropsTheRemovedIndex) {
  struct Case {
    std::vector<std::uint16_t> before;
    std::size_t removed;
    std::vector<std::uint16_t> after;
  };
  // The rows cover repeated, adjacent and absent indexes. In {2, 2, 5, 0} with 2 removed, both 2s
  // go, which fails if the walk skips an element after erasing; 5 becomes 4 and 0 stays. 0xFFFF is
  // lowered like any other index, although GetFileIndex also uses it as its out-of-range answer.
  const Case cases[] = {
      {{1, 2, 3, 2}, 2, {1, 2}},
      {{0, 0, 0}, 0, {}},
      {{2, 2, 5, 0}, 2, {4, 0}},
      {{0, 1, 2}, 7, {0, 1, 2}},
      {{0xFFFF, 3}, 0, {0xFFFE, 2}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    CSetupPackage package = Package("P", c.before);
    package.OnFileRemoved(c.removed);
    EXPECT_EQ(IndexesOf(package), c.after) << "removed " << c.removed;
  }
}

TEST(CSetupPackage, CopyTakesNameIndexesAndKeysButNotTheFileArray) {
  // The array can be empty, as only its address is compared.
  const CSetupFileArray files;
  CSetupPackage original = Package("Spelling", {4, 1});
  original.AddWordKey(CSetupWordKey("K1", "E1", "D1"));
  original.AddWordKey(CSetupWordKey("K2", "E2", "D2"));
  original.SetFileArray(&files);

  CSetupPackage copied(original);
  EXPECT_EQ(copied.GetName(), "Spelling");
  EXPECT_EQ(IndexesOf(copied), (std::vector<std::uint16_t>{4, 1}));
  EXPECT_EQ(KeysOf(copied), (std::vector<std::string>{"|K1|E1|D1", "|K2|E2|D2"}));
  EXPECT_EQ(copied.GetFileArray(), nullptr);

  const CSetupFileArray otherFiles;
  CSetupPackage assigned;
  // A different array is set first, so the check can tell keeping the pointer from clearing it or
  // taking the original's.
  assigned.SetFileArray(&otherFiles);
  assigned = original;
  EXPECT_EQ(assigned.GetFileArray(), &otherFiles);
  // CopyFrom replaces rather than merges: the indexes 4 and 1 and both keys are gone afterwards.
  assigned.CopyFrom(Package("Other", {9}));
  EXPECT_EQ(assigned.GetName(), "Other");
  EXPECT_EQ(IndexesOf(assigned), (std::vector<std::uint16_t>{9}));
  EXPECT_TRUE(KeysOf(assigned).empty());

  // Changing the copy must not show in the original, so the indexes and keys have to be separate
  // storage.
  copied.AddFileIndex(7);
  copied.GetWordKey(0)->CopyKey(CSetupRegKey("changed"));
  EXPECT_EQ(IndexesOf(original), (std::vector<std::uint16_t>{4, 1}));
  EXPECT_EQ(original.GetWordKey(0)->GetKey(), "K1");
}

TEST(CSetupPackage, WordKeyPositions) {
  CSetupPackage package;
  package.AddWordKey(CSetupWordKey("A", "", ""));
  package.AddWordKey(CSetupWordKey("B", "", ""));
  package.AddWordKey(CSetupWordKey("C", "", ""));
  EXPECT_TRUE(package.SetWordKey(1, CSetupWordKey("B2", "e", "d")));
  EXPECT_TRUE(package.RemoveWordKeyAt(0));
  // With A removed, B2 and C are left at positions 0 and 1, which makes 2 the first position out
  // of range.
  EXPECT_FALSE(package.RemoveWordKeyAt(2));
  EXPECT_FALSE(package.SetWordKey(2, CSetupWordKey()));
  EXPECT_EQ(package.GetWordKey(2), nullptr);
  EXPECT_EQ(KeysOf(package), (std::vector<std::string>{"|B2|e|d", "|C||"}));
  EXPECT_EQ(package.GetFileIndex(0), CSetupPackage::kNoFileIndex);

  std::vector<std::string> seen;
  // The callback's 0 stops the walk after the first key, and ForEachWordKey reports the stop as
  // false; C is never seen.
  EXPECT_FALSE(package.ForEachWordKey(
      [&seen](CSetupWordKey& copy, void*) {
        seen.push_back(copy.GetKey());
        return 0;
      },
      nullptr));
  EXPECT_EQ(seen, (std::vector<std::string>{"B2"}));
}

TEST(KitCopyRules, EachClassCarriesWhatItShould) {
  CSetupWordKey word("HKLM\\Key", "ENGINE.DLL", "DICT.LEX");
  word.SetName("dropped");
  // Copy construction starts with an empty name, while Assign further down keeps the name the
  // target already had. Neither takes the source's name.
  const CSetupWordKey wordCopy(word);
  EXPECT_EQ(wordCopy.GetName(), "");
  EXPECT_EQ(wordCopy.GetKey(), "HKLM\\Key");
  EXPECT_EQ(wordCopy.GetEngine(), "ENGINE.DLL");
  EXPECT_EQ(wordCopy.GetDictionary(), "DICT.LEX");
  CSetupWordKey assigned;
  assigned.SetName("kept");
  assigned.Assign(word);
  EXPECT_EQ(assigned.GetName(), "kept");
  EXPECT_EQ(assigned.GetDictionary(), "DICT.LEX");

  CSetupRegKey reg("Key");
  reg.SetName("dropped");
  const CSetupRegKey regCopy(reg);
  EXPECT_EQ(regCopy.GetName(), "");
  EXPECT_EQ(regCopy.GetKey(), "Key");

  const CSetupFile file("A.LEX", "%TOOLDIR%", 1024, 77, 2);
  CSetupFile fileCopy;
  // Unlike the key classes, a file carries its name along when copied.
  fileCopy.CopyFrom(file);
  EXPECT_EQ(fileCopy.GetName(), "A.LEX");
  EXPECT_EQ(fileCopy.GetDestination(), "%TOOLDIR%");
  EXPECT_EQ(fileCopy.GetSize(), 1024u);
  EXPECT_EQ(fileCopy.GetAux(), 77u);
  EXPECT_EQ(fileCopy.GetDisk(), 2);

  CSetupDisk disk;
  disk.CopyFrom(CSetupDisk("Disk 1"));
  EXPECT_EQ(disk.GetName(), "Disk 1");
  // The label and the name are one text: setting the label changes what GetName answers.
  disk.SetLabel("Disk 2");
  EXPECT_EQ(disk.GetName(), "Disk 2");
}

// Word keys are read in their place at the package's tail: loading appends
// them to the keys the package has, leaves their stored names behind as a
// copy would, and keeps no half-read key when the record is cut short.
TEST(CSetupPackage, LoadingAppendsWordKeysWithoutTheirStoredNames) {
  CSetupPackage stored("Spelling");
  for (const char* key : {"K1", "K2"}) {
    stored.AddWordKey(CSetupWordKey(key, std::string("E") + key, std::string("D") + key));
  }
  // A copy leaves the name behind: the stored keys get theirs in place.
  for (std::size_t i = 0; CSetupWordKey* key = stored.GetWordKey(i); ++i) key->SetName("stored name");
  platform::MemorySink sink;
  KitArchive out(sink);
  stored.Serialize(out);
  // The bytes are taken only once the archive has closed successfully, so they form a whole
  // record.
  ASSERT_TRUE(out.Close());
  const std::vector<std::uint8_t> bytes = sink.Written();

  CSetupPackage loaded;
  // A key already present shows that loading appends: K0 stays in front of the two keys read.
  loaded.AddWordKey(CSetupWordKey("K0", "E0", "D0"));
  platform::MemorySource source(bytes.data(), bytes.size());
  KitArchive in(source);
  loaded.Serialize(in);
  ASSERT_TRUE(in.Ok());
  EXPECT_EQ(KeysOf(loaded), (std::vector<std::string>{"|K0|E0|D0", "|K1|EK1|DK1", "|K2|EK2|DK2"}));

  // Cut inside the second key's dictionary name.
  CSetupPackage cut;
  // The last name, DK2, has three characters, so dropping two bytes leaves its first one and the
  // read fails partway through.
  platform::MemorySource shortSource(bytes.data(), bytes.size() - 2);
  KitArchive shortIn(shortSource);
  cut.Serialize(shortIn);
  EXPECT_FALSE(shortIn.Ok());
  // K1 was read whole and stays; the entry added for K2 is taken off again.
  EXPECT_EQ(KeysOf(cut), (std::vector<std::string>{"|K1|EK1|DK1"}));
}

TEST(KitRegister, OnlyRegistryKeysRegister) {
  CSetupAtom atom("A");
  CSetupFile file;
  CSetupRegKey reg;
  // The call goes through the base class, so it passes only if Register is dispatched to the
  // registry key's own version.
  CSetupAtom& asAtom = reg;
  EXPECT_FALSE(atom.Register());
  EXPECT_FALSE(file.Register());
  EXPECT_TRUE(asAtom.Register());
}

}  // namespace
