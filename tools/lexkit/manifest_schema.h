// The manifest's JSON Schema (docs/kit-manifest.schema.json, built into the
// program) and the checks `lexkit build` makes with it before it reads the
// manifest: the structure, the types, the required fields, the ranges, and
// no unknown field (a misspelt one is named with the nearest known field).
// The schema's descriptions make the messages:
//   kit.json: packages[0].files[1]: unknown field "dsik"; did you mean "disk"?
//   kit.json: packages[0]: "name" is missing (package name, compared exactly ...)
// It is a validator for the parts of JSON Schema the manifest's schema uses:
// type, properties, required, additionalProperties, items, minItems,
// maxItems, minLength, minimum, maximum, oneOf and local $ref.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace lexkit {

// The schema, parsed once.
const nlohmann::ordered_json& ManifestSchema();

// True when `manifest` fits the schema; else false with the first mismatch
// in `error`, starting with `displayName`.
bool CheckAgainstManifestSchema(const nlohmann::ordered_json& manifest, const std::string& displayName, std::string& error);

// The same for the manifest file at `path` (its name starts the message).
// A file that cannot be read or is not JSON passes: reading the manifest
// then says what is wrong with it.
bool CheckManifestFileAgainstSchema(const std::filesystem::path& path, std::string& error);

}  // namespace lexkit
