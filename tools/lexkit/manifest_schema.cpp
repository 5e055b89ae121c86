/*
 * Walks a parsed manifest and its schema side by side and stops at the first mismatch, which it
 * words for the user. A Checker descends by recursion: Check settles the type, then passes lists,
 * objects and alternatives to helpers that call Check again with a longer location. Every failure
 * goes through one function that stores the text and returns false, and that false is handed
 * straight up to the caller. The schema is parsed on first use and kept for the life of the
 * program, so references into it can be passed around without copying.
 */
#include "tools/lexkit/manifest_schema.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "tools/cli/nearest_name.h"

namespace lexkit {

// A const array at namespace scope is local to its source file by default; extern makes this name
// refer to the definition elsewhere. The text must end in a zero character, since the parser gets
// only a pointer.
extern const char kManifestSchemaText[];

namespace {

using json = nlohmann::ordered_json;

// Follows one local reference and returns a reference, either into the static schema or to the
// argument itself. The prefix is 8 characters long, so "#/$defs/file" looks up "file". The name
// must exist under $defs, because operator[] on a const object requires the key to be present.
const json& Resolve(const json& schema) {
  if (auto ref = schema.find("$ref"); ref != schema.end()) {
    const std::string target = ref->get<std::string>();
    const std::string prefix = "#/$defs/";
    if (target.compare(0, prefix.size(), prefix) == 0) return ManifestSchema()["$defs"][target.substr(prefix.size())];
  }
  return schema;
}

// Returns the leading space and brackets along with the text, or nothing at all, so callers can
// append it without a test.
std::string Described(const json& schema) {
  auto description = schema.find("description");
  return description == schema.end() ? std::string() : " (" + description->get<std::string>() + ")";
}

std::string TypeWords(const std::string& type) {
  if (type == "object") return "an object";
  if (type == "array") return "a list";
  if (type == "string") return "a string";
  if (type == "integer") return "a whole number";
  return type;
}

// A type name not listed here accepts every value, and so does an alternative of a oneOf that has
// no type. A number written as 2.0 is held as floating point and is not an integer.
bool HasType(const json& value, const std::string& type) {
  if (type == "object") return value.is_object();
  if (type == "array") return value.is_array();
  if (type == "string") return value.is_string();
  if (type == "integer") return value.is_number_integer();
  return true;
}

// One object serves one check: error_ is filled by the first failure, and nothing clears it.
class Checker {
 public:
  // `where` is the location ("packages[0].files[1]"); `field` the field the
  // value is held under, empty for an item of a list or the whole manifest.
  bool Check(const json& value, const json& schemaIn, const std::string& where, const std::string& field) {
    const json& schema = Resolve(schemaIn);
    // A schema with oneOf is judged by its alternatives alone; other keywords beside it are not
    // looked at.
    if (auto oneOf = schema.find("oneOf"); oneOf != schema.end()) return CheckOneOf(value, *oneOf, where, field);
    const std::string subject = field.empty() ? "it" : "\"" + field + "\"";
    if (auto type = schema.find("type"); type != schema.end() && !HasType(value, type->get<std::string>())) {
      return Fail(where, subject + " must be " + TypeWords(type->get<std::string>()) + Described(schema));
    }
    if (value.is_number_integer()) return CheckRange(value, schema, where, subject);
    if (value.is_string()) {
      if (auto least = schema.find("minLength"); least != schema.end() &&
                                                 value.get_ref<const std::string&>().size() < least->get<std::size_t>()) {
        return Fail(where, subject + " is empty" + Described(schema));
      }
      return true;
    }
    if (value.is_array()) return CheckList(value, schema, where, subject);
    if (value.is_object()) return CheckObject(value, schema, where);
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& where, const std::string& message) {
    error_ = (where.empty() ? "" : where + ": ") + message;
    return false;
  }

  bool CheckRange(const json& value, const json& schema, const std::string& where, const std::string& subject) {
    // The sign is settled first because the comparisons below are unsigned: -1 read as unsigned
    // would become 18446744073709551615 and pass a minimum of 0. A negative value counts as below
    // any minimum, which relies on the schema's minimums being zero or more.
    const bool negative = value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() < 0;
    const auto low = schema.find("minimum");
    const auto high = schema.find("maximum");
    const bool belowLow = low != schema.end() && (negative || value.get<std::uint64_t>() < low->get<std::uint64_t>());
    const bool aboveHigh = high != schema.end() && !negative && value.get<std::uint64_t>() > high->get<std::uint64_t>();
    if (!belowLow && !aboveHigh) return true;
    return Fail(where, subject + " " + value.dump() + " is not between " +
                           (low == schema.end() ? std::string("-") : low->dump()) + " and " +
                           (high == schema.end() ? std::string("-") : high->dump()) + Described(schema));
  }

  // The item count is tested before any item, so a list of the wrong length is reported as such
  // even when its items are wrong too.
  bool CheckList(const json& value, const json& schema, const std::string& where, const std::string& subject) {
    const auto least = schema.find("minItems");
    const auto most = schema.find("maxItems");
    if ((least != schema.end() && value.size() < least->get<std::size_t>()) ||
        (most != schema.end() && value.size() > most->get<std::size_t>())) {
      return Fail(where, subject + " must be a list of " + (least == schema.end() ? "0" : least->dump()) + " to " +
                             (most == schema.end() ? "any number of" : most->dump()) + " items" + Described(schema));
    }
    const auto items = schema.find("items");
    if (items == schema.end()) return true;
    // The subject arrives in quotes, and substr drops them. With where "packages[0]" and the
    // subject "files" in quotes, the base is packages[0].files and its second item is reported at
    // packages[0].files[1].
    const std::string base = where.empty() ? subject.substr(1, subject.size() - 2) : where + "." + subject.substr(1, subject.size() - 2);
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!Check(value[i], *items, base + "[" + std::to_string(i) + "]", "")) return false;
    }
    return true;
  }

  // The order of the three passes shapes the message: unknown fields, then missing ones, then the
  // values. A required field that is misspelt is therefore reported as unknown, with a suggestion
  // if one is near, rather than as missing.
  bool CheckObject(const json& value, const json& schema, const std::string& where) {
    const json properties = schema.value("properties", json::object());
    if (schema.value("additionalProperties", true) == false) {
      std::vector<std::string> known;
      for (const auto& property : properties.items()) known.push_back(property.key());
      for (const auto& item : value.items()) {
        if (properties.contains(item.key())) continue;
        std::string message = "unknown field \"" + item.key() + "\"";
        if (const std::string nearest = lexcli::NearestName(item.key(), known); !nearest.empty()) {
          message += "; did you mean \"" + nearest + "\"?";
        }
        std::string list;
        for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
        return Fail(where, message + " (fields: " + list + ")");
      }
    }
    for (const json& required : schema.value("required", json::array())) {
      const std::string name = required.get<std::string>();
      if (!value.contains(name)) {
        // value() returns a temporary and Resolve may return a reference to it. That holds because
        // Described finishes within the same expression; the reference must not be stored.
        return Fail(where, "\"" + name + "\" is missing" + Described(Resolve(properties.value(name, json::object()))));
      }
    }
    for (const auto& item : value.items()) {
      if (auto property = properties.find(item.key()); property != properties.end()) {
        if (!Check(item.value(), *property, where, item.key())) return false;
      }
    }
    return true;
  }

  // The first alternative of the value's own type speaks for all.
  bool CheckOneOf(const json& value, const json& alternatives, const std::string& where, const std::string& field) {
    for (const json& alternative : alternatives) {
      const json& resolved = Resolve(alternative);
      if (HasType(value, resolved.value("type", std::string()))) return Check(value, resolved, where, field);
    }
    // Reached when no alternative has the value's type. The number 7 where an object or a string
    // is allowed gives "it must be an object or a string".
    std::string kinds;
    for (const json& alternative : alternatives) {
      kinds += (kinds.empty() ? "" : " or ") + TypeWords(Resolve(alternative).value("type", std::string()));
    }
    return Fail(where, (field.empty() ? std::string("it") : "\"" + field + "\"") + " must be " + kinds);
  }

  std::string error_;
};

}  // namespace

// The static local is parsed on the first call, and later calls return the same object. Malformed
// schema text makes json::parse throw, as this call does not turn exceptions off.
const json& ManifestSchema() {
  static const json schema = json::parse(kManifestSchemaText);
  return schema;
}

bool CheckAgainstManifestSchema(const json& manifest, const std::string& displayName, std::string& error) {
  Checker checker;
  if (checker.Check(manifest, ManifestSchema(), "", "")) return true;
  error = displayName + ": " + checker.error();
  return false;
}

bool CheckManifestFileAgainstSchema(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last two arguments make a syntax error yield a discarded value instead of an exception,
  // and allow comments in the manifest.
  const json manifest = json::parse(text, nullptr, false, true);
  if (!in || manifest.is_discarded()) return true;
  return CheckAgainstManifestSchema(manifest, path.string(), error);
}

}  // namespace lexkit
