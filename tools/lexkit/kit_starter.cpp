/*
 * Writes a starter kit: a commented JSON manifest and four small placeholder payloads.
 * WriteStarterKit first checks the target folder, then creates its payload folder, and last writes
 * kit.json from StarterManifest and the files of the kPayloads table. The manifest text names the
 * same payload paths as that table, so a path changed in one has to be changed in the other or the
 * starter kit will not build.
 */
#include "tools/lexkit/kit_starter.h"

#include <fstream>
#include <system_error>

namespace lexkit {
namespace {

namespace fs = std::filesystem;

// Payloads named for the language, as vendors name theirs (ESSPELL.DLL):
// "XX" stands for the author's two letters.
constexpr const char* kPayloads[][2] = {
    {"payload/xxspell.dll", "placeholder for the spelling engine; replace it with the real XXSPELL.DLL\n"},
    {"payload/xxspell.lex", "placeholder for the spelling dictionary; replace it with the real XXSPELL.LEX\n"},
    {"payload/xxthes.dll", "placeholder for the thesaurus engine; replace it with the real XXTHES.DLL\n"},
    {"payload/xxthes.lex", "placeholder for the thesaurus dictionary; replace it with the real XXTHES.LEX\n"},
};

// Makes a quoted JSON string by putting a backslash before each quote and backslash: A"B becomes
// "A\"B". UTF-8 text passes through intact, as no byte of a multi-byte character equals either of
// the two.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// Builds the text by hand instead of through a JSON library, because the comments in it are meant
// for the kit's author and a serializer would not write them.
std::string StarterManifest(const StarterOptions& options) {
  // Goes into both registry keys and into the comment above the first. With 1033 the Spelling key
  // reads HKEY_LOCAL_MACHINE\Spelling\1033\Normal once parsed.
  const std::string lcid = std::to_string(options.lcid);
  // Backslashes in the keys are escaped twice: four in this source are two in the JSON text and
  // one in the parsed key. The Network package lists the four payloads again with another
  // destination.
  return "// A kit manifest for lexkit build (see docs/lexkit.md and docs/kit-manifest.schema.json).\n"
         "// Build it with:  lexkit build kit.json -o OUTDIR\n"
         "// Paths of payloads (\"source\") are relative to this file's folder.\n"
         "{\n"
         "  \"name\": " + JsonText(options.name) + ",\n"
         "  // Disk labels: their number is the number of disks. Give a file \"disk\": 2 to put it on the second.\n"
         "  \"disks\": [\"Proofing Tools Disk 1\"],\n"
         "  \"packages\": [\n"
         "    // Each tool is a package of its own; the setup program offers the four tools it finds:\n"
         "    // \"Spelling\", \"Thesaurus\", \"Hyphenation\" and \"Grammar\".\n"
         "    {\"name\": \"Spelling\",\n"
         "     \"files\": [\n"
         "       // %TOOLDIR% is the shared proofing folder; the file's name is appended to it.\n"
         "       {\"name\": \"XXSPELL.DLL\", \"destination\": \"%TOOLDIR%\", \"source\": \"payload/xxspell.dll\"},\n"
         "       {\"name\": \"XXSPELL.LEX\", \"destination\": \"%TOOLDIR%\", \"source\": \"payload/xxspell.lex\"}],\n"
         "     // The registration Zezivi finds the tool by: language " + lcid + ", the Normal variant.\n"
         "     \"wordKeys\": [\n"
         "       {\"key\": \"HKEY_LOCAL_MACHINE\\\\Spelling\\\\" + lcid + "\\\\Normal\",\n"
         "        \"engine\": \"XXSPELL.DLL\", \"dictionary\": \"XXSPELL.LEX\"}]},\n"
         "    {\"name\": \"Thesaurus\",\n"
         "     \"files\": [\n"
         "       {\"name\": \"XXTHES.DLL\", \"destination\": \"%TOOLDIR%\", \"source\": \"payload/xxthes.dll\"},\n"
         "       {\"name\": \"XXTHES.LEX\", \"destination\": \"%TOOLDIR%\", \"source\": \"payload/xxthes.lex\"}],\n"
         "     \"wordKeys\": [\n"
         "       {\"key\": \"HKEY_LOCAL_MACHINE\\\\Thesaurus\\\\" + lcid + "\\\\Normal\",\n"
         "        \"engine\": \"XXTHES.DLL\", \"dictionary\": \"XXTHES.LEX\"}]},\n"
         "    // A manual goes in a package \"OtherEnglish\", \"OtherSpanish\" ... to %WORDDIR%; the selector\n"
         "    // LEXIPICKER.EXE in \"LexTool\" to %WORDDIR%, which also makes its Start-menu shortcut.\n"
         "    //\n"
         "    // \"Network\" makes the kit installable from its medium (without it the kit is taken for an\n"
         "    // administrative copy); its files are what an administrative installation copies to\n"
         "    // %TEMPLATEDIR%. The same payload may be installed to several places: it is stored once.\n"
         "    {\"name\": \"Network\",\n"
         "     \"files\": [\n"
         "       {\"name\": \"XXSPELL.DLL\", \"destination\": \"%TEMPLATEDIR%\", \"source\": \"payload/xxspell.dll\"},\n"
         "       {\"name\": \"XXSPELL.LEX\", \"destination\": \"%TEMPLATEDIR%\", \"source\": \"payload/xxspell.lex\"},\n"
         "       {\"name\": \"XXTHES.DLL\", \"destination\": \"%TEMPLATEDIR%\", \"source\": \"payload/xxthes.dll\"},\n"
         "       {\"name\": \"XXTHES.LEX\", \"destination\": \"%TEMPLATEDIR%\", \"source\": \"payload/xxthes.lex\"}]}\n"
         "  ]\n"
         "}\n";
}

// All refusals come before the first change on disk. Later failures leave behind what was already
// written.
bool WriteStarterKit(const fs::path& dir, const StarterOptions& options, std::string& error) {
  std::error_code failure;
  // Something other than a folder is refused even with force, as no payload folder could be made
  // below it.
  if (fs::exists(dir, failure) && !fs::is_directory(dir, failure)) {
    error = dir.string() + ": is not a folder";
    return false;
  }
  // A folder that does not exist yet skips this check and is created below. With force, the files
  // written here replace those of the same name, and others in the folder stay.
  if (fs::is_directory(dir, failure) && !fs::is_empty(dir, failure) && !options.force) {
    error = dir.string() + ": the folder is not empty; give --force to write the starter kit into it";
    return false;
  }
  // Creates dir as well when it is missing. The return value is also false for a folder that
  // already exists, so the error code decides.
  fs::create_directories(dir / "payload", failure);
  if (failure) {
    error = (dir / "payload").string() + ": cannot create the folder: " + failure.message();
    return false;
  }
  // Binary mode keeps the line ends as plain \n on Windows too, so the files are the same on each
  // host.
  auto write = [&error](const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open or write leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    if (out.flush()) return true;
    error = path.string() + ": cannot be written";
    return false;
  };
  if (!write(dir / "kit.json", StarterManifest(options))) return false;
  // Each table row is a path relative to dir and the file's text. The paths begin with payload/,
  // so the folder made above has to exist by now.
  for (const auto& [relative, text] : kPayloads) {
    if (!write(dir / relative, text)) return false;
  }
  return true;
}

}  // namespace lexkit
