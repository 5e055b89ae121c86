/*
 * Holds a package's own data handling: copying and moving it, reading and writing its record, and
 * editing its file indexes and word keys by position. Nothing here reads through m_pFiles; indexes
 * are stored as given, without a check against the kit's files. When the kit drops a file,
 * OnFileRemoved must run so that the remaining indexes still name the same files.
 */
#include "setup/kit/setup_package.h"

#include <iterator>

#include "setup/kit/archive.h"

// Both pointers stay null in the new package, so SetFileArray and SetEntryServices have to be
// called before its entries can be worked on; with no file array the walks visit none.
CSetupPackage::CSetupPackage(const CSetupPackage& other)
    : CSetupAtom(other), m_fileIndexes(other.m_fileIndexes), m_wordKeys(other.m_wordKeys) {}

CSetupPackage& CSetupPackage::operator=(const CSetupPackage& other) {
  CopyFrom(other);
  return *this;
}

CSetupPackage::CSetupPackage(CSetupPackage&& other) noexcept
    : CSetupAtom(std::move(other)),
      m_fileIndexes(std::move(other.m_fileIndexes)),
      m_wordKeys(std::move(other.m_wordKeys)) {}

CSetupPackage& CSetupPackage::operator=(CSetupPackage&& other) noexcept {
  m_strName = std::move(other.m_strName);
  m_fileIndexes = std::move(other.m_fileIndexes);
  m_wordKeys = std::move(other.m_wordKeys);
  return *this;
}

void CSetupPackage::Serialize(KitArchive& archive) {
  CSetupAtom::Serialize(archive);
  archive.WordArray(m_fileIndexes);
  std::size_t count = m_wordKeys.size();
  // Count takes the number by reference: storing passes the current size, loading gets the stored
  // number back. On failure the existing keys stay as they were.
  if (!archive.Count(count, CSetupWordKey::kMinimumRecordBytes)) return;
  if (archive.IsStoring()) {
    for (CSetupWordKey& key : m_wordKeys) key.Serialize(archive);
    return;
  }
  // Each record is read in its place at the tail (a kit may hold thousands),
  // and its stored name is left behind as a copy would leave it.
  for (std::size_t i = 0; i < count && archive.Ok(); ++i) {
    CSetupWordKey& read = m_wordKeys.emplace_back();
    read.Serialize(archive);
    if (!archive.Ok()) {
      m_wordKeys.pop_back();
      break;
    }
    if (!read.GetName().empty()) read.SetName(std::string());
  }
}

void CSetupPackage::CopyFrom(const CSetupPackage& other) {
  if (this == &other) return;
  CopyName(other);
  m_fileIndexes = other.m_fileIndexes;
  m_wordKeys = other.m_wordKeys;
}

CSetupWordKey* CSetupPackage::GetWordKey(std::size_t position) {
  if (position >= m_wordKeys.size()) return nullptr;
  // The range check has to come first, since stepping an iterator past the end is undefined.
  return &*std::next(m_wordKeys.begin(), static_cast<std::ptrdiff_t>(position));
}

bool CSetupPackage::SetWordKey(std::size_t position, const CSetupWordKey& key) {
  CSetupWordKey* target = GetWordKey(position);
  if (target == nullptr) return false;
  // Assign leaves the target's own name in place.
  target->Assign(key);
  return true;
}

bool CSetupPackage::RemoveWordKeyAt(std::size_t position) {
  if (position >= m_wordKeys.size()) return false;
  m_wordKeys.erase(std::next(m_wordKeys.begin(), static_cast<std::ptrdiff_t>(position)));
  return true;
}

void CSetupPackage::AddWordKey(const CSetupWordKey& key) { m_wordKeys.push_back(key); }

std::size_t CSetupPackage::GetFileIndexCount() const { return m_fileIndexes.size(); }

std::uint16_t CSetupPackage::GetFileIndex(std::size_t position) const {
  return position < m_fileIndexes.size() ? m_fileIndexes[position] : kNoFileIndex;
}

void CSetupPackage::RemoveAllFileIndexes() { m_fileIndexes.clear(); }

void CSetupPackage::AddFileIndex(std::uint16_t index) { m_fileIndexes.push_back(index); }

void CSetupPackage::SetFileArray(const CSetupFileArray* files) { m_pFiles = files; }

void CSetupPackage::OnFileRemoved(std::size_t removed) {
  for (auto it = m_fileIndexes.begin(); it != m_fileIndexes.end();) {
    if (*it == removed) {
      it = m_fileIndexes.erase(it);  // the next index now sits at this position
      continue;
    }
    // Only an index above `removed` is lowered, so it is at least 1 and cannot wrap. With 3
    // removed, {3, 1, 4} becomes {1, 3}.
    if (*it > removed) --*it;
    ++it;
  }
}

bool CSetupPackage::ForEachWordKey(const ForEachCallback<CSetupWordKey>& callback,
                                   void* callerValue) const {
  return m_wordKeys.ForEach(callback, callerValue);
}
