#include "setup/engine/setup_status.h"

void CSetupStatus::Reset(bool recopyFiles) {
  m_dwBytesDone = 0;
  m_nState = stateIdle;
  m_bBusy = 0;
  SetCurrentFile(std::string());
  m_nDisk = 1;
  m_bRecopyFiles = recopyFiles;
  m_dwBytesTotal = 0;
}

void CSetupStatus::SetCurrentFile(const std::string& path) {
  std::string replacement = path;  // copied outside the lock
  std::lock_guard<std::mutex> hold(m_currentFileLock);
  m_strCurrentFile.swap(replacement);
}

std::string CSetupStatus::GetCurrentFile() const {
  std::lock_guard<std::mutex> hold(m_currentFileLock);
  return m_strCurrentFile;
}
