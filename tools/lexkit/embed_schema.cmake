# Writes the manifest's JSON Schema (INPUT) into a C++ source (OUTPUT) as the
# text lexkit validates manifests against, so the program needs no file of
# its own at run time and the schema in docs/ is the one it uses.
file(READ ${INPUT} text)
file(WRITE ${OUTPUT}
  "// Made from docs/kit-manifest.schema.json at build time; do not edit.\n"
  "namespace lexkit {\n"
  "extern const char kManifestSchemaText[];\n"
  "const char kManifestSchemaText[] = R\"lexschema(${text})lexschema\";\n"
  "}  // namespace lexkit\n")
