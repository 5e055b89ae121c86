/*
 * Holds one file entry, turns its name and destination into full paths by expanding macros, and
 * hands the actual file work to the attached services. The entry passes itself along with those
 * calls, so the services can read its fields. With no services attached, each operation falls back
 * to a fixed answer.
 */
#include "setup/kit/setup_file.h"

#include "setup/kit/archive.h"
#include "setup/kit/kit_entry_services.h"

CSetupFile::CSetupFile(std::string name, std::string destination, std::uint32_t size,
                       std::uint32_t aux, std::uint16_t disk)
    : CSetupAtom(std::move(name)),
      m_dwSize(size),
      m_dwAux(aux),
      m_strDestination(std::move(destination)),
      m_wDisk(disk) {}

// This order is the record layout for both loading and storing. Two empty strings take one byte
// each and the numbers ten, so the smallest record is 12 bytes.
void CSetupFile::Serialize(KitArchive& archive) {
  CSetupAtom::Serialize(archive);
  archive.String(m_strDestination);
  archive.DoubleWord(m_dwSize);
  archive.DoubleWord(m_dwAux);
  archive.Word(m_wDisk);
}

void CSetupFile::SetAll(const std::string& name, const std::string& destination,
                        std::uint32_t size, std::uint32_t aux, std::uint16_t disk) {
  m_strName = name;
  m_strDestination = destination;
  m_dwSize = size;
  m_dwAux = aux;
  m_wDisk = disk;
}

// m_pServices is not copied, so the target stays with the run it already had.
void CSetupFile::CopyFrom(const CSetupFile& other) {
  SetAll(other.m_strName, other.m_strDestination, other.m_dwSize, other.m_dwAux, other.m_wDisk);
}

std::uint32_t CSetupFile::GetAux() const { return m_dwAux; }
void CSetupFile::SetAux(std::uint32_t aux) { m_dwAux = aux; }
std::uint32_t CSetupFile::GetSize() const { return m_dwSize; }
void CSetupFile::SetSize(std::uint32_t size) { m_dwSize = size; }
const std::string& CSetupFile::GetDestination() const { return m_strDestination; }
void CSetupFile::SetDestination(const std::string& destination) {
  m_strDestination = destination;
}
std::uint16_t CSetupFile::GetDisk() const { return m_wDisk; }
void CSetupFile::SetDisk(std::uint16_t disk) { m_wDisk = disk; }

// The path macros: %SRCDIR%, %TOOLDIR%, %WORDDIR% and %TEMPLATEDIR%, upper
// case, each standing for a folder that ends with a backslash. Any other
// span between two '%' vanishes, and a lone '%' too.

bool CSetupFile::FindMacro(int& start, int& end, const std::string& path) const {
  const std::size_t first = path.find('%');
  if (first == std::string::npos) return false;
  const std::size_t second = path.find('%', first + 1);
  start = static_cast<int>(first);
  // "%SRCDIR%A.DLL" gives 0 and 7. A lone '%' gives start equal to end, and without any '%' both
  // are left untouched.
  end = second == std::string::npos ? start : static_cast<int>(second);
  return true;
}

// `end` is inclusive and must lie inside the path, or the second substr throws. Replacing 0 to 7
// of "%SRCDIR%A.DLL" leaves the text followed by "A.DLL".
void CSetupFile::ReplaceRange(int start, int end, std::string& path, const std::string& text) const {
  path = path.substr(0, static_cast<std::size_t>(start)) + text +
         path.substr(static_cast<std::size_t>(end) + 1);
}

// The search goes on after each inserted folder rather than from the start of
// the path again: a folder whose name holds a '%' (legal on Windows) would
// otherwise be expanded over and over and the path would grow without end.
void CSetupFile::ExpandMacros(std::string& path) const {
  std::size_t first = path.find('%');
  if (first == std::string::npos) return;
  std::string done;
  done.reserve(path.size() + 96);
  // Start of the part of `path` not yet copied to `done`.
  std::size_t from = 0;
  while (first != std::string::npos) {
    const std::size_t second = path.find('%', first + 1);
    const std::size_t end = second == std::string::npos ? first : second;
    done.append(path, from, first - from);
    if (m_pServices != nullptr) {
      // A lone '%' and an empty "%%" both ask for the empty name, which stands for no folder.
      done += m_pServices->MacroFolder(end > first ? path.substr(first + 1, end - first - 1) : std::string());
    }
    // For "%SRCDIR%A%" this becomes 8, then 10, the path's length; the final append from there is
    // valid and adds nothing.
    from = end + 1;
    first = path.find('%', from);
  }
  done.append(path, from, std::string::npos);
  path = std::move(done);
}

bool CSetupFile::GetSourcePath(std::string& out) const {
  out = "%SRCDIR%" + m_strName;
  ExpandMacros(out);
  return true;
}

bool CSetupFile::GetDestPath(std::string& out) const {
  out = m_strDestination;
  // A destination ending in a macro names just a folder, so the file name is added: "%WORDDIR%"
  // becomes "%WORDDIR%A.DLL". This must precede the expansion, which removes the closing '%'.
  if (!out.empty() && out.back() == '%') out += m_strName;
  ExpandMacros(out);
  return true;
}

bool CSetupFile::CopyFile(const std::string& source, const std::string& dest) const {
  return m_pServices != nullptr && m_pServices->CopyFile(*this, source, dest);
}

bool CSetupFile::Install(std::uint16_t disk, CSetupStatus& status) const {
  return m_pServices != nullptr && m_pServices->Install(*this, disk, status);
}

std::uint32_t CSetupFile::SpaceNeeded(bool full) const {
  // Without services `full` makes no difference.
  return m_pServices != nullptr ? m_pServices->SpaceNeeded(*this, full) : m_dwSize;
}

bool CSetupFile::IsPresent() const { return m_pServices != nullptr && m_pServices->IsPresent(*this); }

// Unlike the other operations, removal without services counts as success, as there is nothing to
// undo.
bool CSetupFile::Remove() const { return m_pServices == nullptr || m_pServices->Remove(*this); }
