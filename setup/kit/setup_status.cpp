/*
 * Keeps the shared progress of one run: single numbers in atomics, the current file under one lock
 * and the record of split files under another. No method holds both locks at once; Reset lets go
 * of the first before it takes the second.
 */
#include "setup/kit/setup_status.h"

#include "platform/text/ansi.h"

void CSetupStatus::Reset(bool recopyFiles) {
  m_dwBytesDone = 0;
  m_nState = stateIdle;
  m_bBusy = 0;
  SetCurrentFile(std::string());
  m_nDisk = 1;
  m_bRecopyFiles = recopyFiles;
  m_dwBytesTotal = 0;
  std::lock_guard<std::mutex> hold(m_splitFilesLock);
  m_madeUnsorted.clear();
  m_madeFiles.clear();
}

void CSetupStatus::SetCurrentFile(const std::string& path) {
  std::string replacement = path;  // copied outside the lock
  std::lock_guard<std::mutex> hold(m_currentFileLock);
  // The old text leaves with the swap and is freed only after the lock is released, because locals
  // are destroyed in reverse order.
  m_strCurrentFile.swap(replacement);
}

std::string CSetupStatus::GetCurrentFile() const {
  std::lock_guard<std::mutex> hold(m_currentFileLock);
  return m_strCurrentFile;
}

void CSetupStatus::SortInMadeFilesLocked() const {
  for (const std::string& dest : m_madeUnsorted) {
    m_madeFiles[platform::AnsiToUpper(dest)].clear();  // a fresh first part has nothing appended
  }
  m_madeUnsorted.clear();
}

void CSetupStatus::NoteFileMade(const std::string& dest) {
  std::lock_guard<std::mutex> hold(m_splitFilesLock);
  m_madeUnsorted.push_back(dest);
}

void CSetupStatus::NotePartAppended(const std::string& dest, const std::string& part) {
  std::lock_guard<std::mutex> hold(m_splitFilesLock);
  // Pending files go in first: sorted in after the insert, a listed file would clear the part just
  // noted.
  SortInMadeFilesLocked();
  m_madeFiles[platform::AnsiToUpper(dest)].insert(platform::AnsiToUpper(part));
}

bool CSetupStatus::WasFileMade(const std::string& dest) const {
  std::lock_guard<std::mutex> hold(m_splitFilesLock);
  SortInMadeFilesLocked();
  return m_madeFiles.count(platform::AnsiToUpper(dest)) != 0;
}

bool CSetupStatus::WasPartAppended(const std::string& dest, const std::string& part) const {
  std::lock_guard<std::mutex> hold(m_splitFilesLock);
  SortInMadeFilesLocked();
  const auto found = m_madeFiles.find(platform::AnsiToUpper(dest));
  return found != m_madeFiles.end() && found->second.count(platform::AnsiToUpper(part)) != 0;
}
