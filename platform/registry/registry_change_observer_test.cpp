// The registry tells its changes, and held writes reach no hive file: what a
// setup run's log and dry run rely on.
#include "platform/registry/registry_change_observer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/registry_test_image.h"
#include "platform/registry/registry_transaction.h"

namespace platform {
namespace {

// Keeps each change in the order it was told, so a test can compare the whole sequence. It calls
// nothing of the registry, because it runs under the registry's lock. WantsChangeText stays at its
// default of true, so the records carry key, value and data text.
struct Recorder final : RegistryChangeObserver {
  void OnRegistryChange(RegistryChange&& change) override { changes.push_back(std::move(change)); }
  std::vector<RegistryChange> changes;
};

class RegistryChangeObserverTest : public RegistryTest {
 protected:
  // The observer is set only after the base set-up, so nothing done there is recorded.
  void SetUp() override {
    RegistryTest::SetUp();
    SetRegistryChangeObserver(&recorder_);
  }
  // The registry does not own the observer and recorder_ dies with the fixture, so the pointer is
  // taken back first.
  void TearDown() override {
    SetRegistryChangeObserver(nullptr);
    RegistryTest::TearDown();
  }
  Recorder recorder_;
};

TEST_F(RegistryChangeObserverTest, EverySuccessfulChangeIsToldOnceWithItsKeyAndData) {
  HKEY key = nullptr;
  // Two levels are missing here, New and Deeper. One call therefore gives two kKeyCreated records,
  // the outer key first.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\New\\Deeper", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, "Engine", "C:\\Lex\\X.DLL"), ERROR_SUCCESS);
  // The DWORD's bytes are little-endian: 2a 00 00 00 is 0x2a, told as the decimal text "42".
  const std::uint8_t dword[] = {0x2a, 0, 0, 0};
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, dword, 4), ERROR_SUCCESS);
  // The same type and data again still succeeds and is still told, but with changed set to false.
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, dword, 4), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueA(key, "Count"), ERROR_SUCCESS);
  EXPECT_NE(RegDeleteValueA(key, "Count"), ERROR_SUCCESS);  // refused: not told
  RegCloseKey(key);
  // Only the last key of the path is deleted. New stays, so there is one kKeyDeleted record.
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\New\\Deeper"), ERROR_SUCCESS);

  using Kind = RegistryChange::Kind;
  const struct {
    Kind kind;
    const char* key;
    const char* value;
    const char* data;
    bool changed;
  } expected[] = {
      {Kind::kKeyCreated, "HKLM\\Software\\Zivuduvad\\New", "", "", true},
      {Kind::kKeyCreated, "HKLM\\Software\\Zivuduvad\\New\\Deeper", "", "", true},
      {Kind::kValueSet, "HKLM\\Software\\Zivuduvad\\New\\Deeper", "Engine", "C:\\Lex\\X.DLL", true},
      {Kind::kValueSet, "HKLM\\Software\\Zivuduvad\\New\\Deeper", "Count", "42", true},
      {Kind::kValueSet, "HKLM\\Software\\Zivuduvad\\New\\Deeper", "Count", "42", false},
      {Kind::kValueDeleted, "HKLM\\Software\\Zivuduvad\\New\\Deeper", "Count", "", true},
      {Kind::kKeyDeleted, "HKLM\\Software\\Zivuduvad\\New\\Deeper", "", "", true},
  };
  // An ASSERT, since the loop below indexes the recorded changes by the expected count. A told
  // refusal of the second delete would make eight records instead of seven.
  ASSERT_EQ(recorder_.changes.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder_.changes[i].kind, expected[i].kind);
    EXPECT_EQ(recorder_.changes[i].key, expected[i].key);
    EXPECT_EQ(recorder_.changes[i].value, expected[i].value);
    EXPECT_EQ(recorder_.changes[i].data, expected[i].data);
    EXPECT_EQ(recorder_.changes[i].changed, expected[i].changed);
  }
}

TEST_F(RegistryChangeObserverTest, HeldWritesAreReadBackButNeverReachTheHiveFile) {
  const std::string before = ReadFile(SystemHive());
  HoldRegistryWrites(true);
  {
    // With the hold around the transaction, even a successful Commit must leave the file as it
    // was.
    RegistryTransaction run;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Held", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Name", "held"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, "Name"), "held");
    RegCloseKey(key);
    EXPECT_EQ(run.Commit(), ERROR_SUCCESS);
    // Deletes a key that the image's file does have, so that the end of the hold can be checked
    // both ways: a created key vanishes and a deleted one returns.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1033\\Normal"),
              ERROR_SUCCESS);
  }
  // Compared once after the transaction has ended and again after the hold has ended, since either
  // end could be the moment that writes.
  EXPECT_EQ(ReadFile(SystemHive()), before);
  HoldRegistryWrites(false);
  EXPECT_EQ(ReadFile(SystemHive()), before);
  HKEY gone = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Held", 0, KEY_READ, &gone), ERROR_SUCCESS);
  HKEY kept = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\1033\\Normal",
                          0, KEY_READ, &kept),
            ERROR_SUCCESS);
  RegCloseKey(kept);
}

}  // namespace
}  // namespace platform
