#include "setup/kit/setup_file.h"

#include "setup/kit/archive.h"

CSetupFile::CSetupFile(std::string name, std::string destination, std::uint32_t size,
                       std::uint32_t aux, std::uint16_t disk)
    : CSetupAtom(std::move(name)),
      m_dwSize(size),
      m_dwAux(aux),
      m_strDestination(std::move(destination)),
      m_wDisk(disk) {}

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
