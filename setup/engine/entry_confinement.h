// The confinement checks of kit_confinement.h applied to one kit entry on the
// current machine image: its destination expanded and looked up on the host
// against the folder its macro names, its source name and its file on the
// medium. The administrative folder is the user's choice and is trusted
// wherever it lies; what is judged is that the destination stays inside it.
#pragma once

#include <string>

class CSetupFile;
class CSetupWordKey;
struct RunContext;

enum class EntryCheck {
  kFine,
  kRefused,             // leaves its folder, the medium or the software keys
  kInvalidDestination,  // cannot name a place on this image at all
};

struct EntryVerdict {
  EntryCheck check = EntryCheck::kFine;
  std::string reason;  // UTF-8, says what is wrong and with which path
  bool Fine() const { return check == EntryCheck::kFine; }
};

// The destination, for installing and for removing alike, against the
// folders of `run`.
EntryVerdict CheckEntryDestination(RunContext& run, const CSetupFile& file);

// The source name's text: it stays inside the source folder.
EntryVerdict CheckEntrySourceName(const CSetupFile& file);

// The source name and, when the file is in the source folder now, that it is
// a regular file there and no link leaves the medium.
EntryVerdict CheckEntrySource(const RunContext& run, const CSetupFile& file);

// The word key's path.
EntryVerdict CheckWordKey(const CSetupWordKey& key);
