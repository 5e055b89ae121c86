/*
 * Opens libxcb at run time and fills a table with the addresses of the functions a window scan
 * calls. LoadXcbLibrary does this on its first call and hands out the same result from then on.
 */
#include "platform/ui/core/xcb_library.h"

#include <dlfcn.h>

namespace platform {
namespace {

// Function is deduced from the table's member, so the address is cast to the type the xcb header
// declares.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

// Stops at the first name that is missing. The table may then be partly filled, but Load returns
// null instead of handing it out.
bool ResolveAll(void* handle, XcbLibrary& xcb) {
  return Resolve(handle, "xcb_connect", xcb.connect) &&
         Resolve(handle, "xcb_connection_has_error", xcb.connection_has_error) &&
         Resolve(handle, "xcb_disconnect", xcb.disconnect) && Resolve(handle, "xcb_get_setup", xcb.get_setup) &&
         Resolve(handle, "xcb_setup_roots_iterator", xcb.setup_roots_iterator) &&
         Resolve(handle, "xcb_screen_next", xcb.screen_next) &&
         Resolve(handle, "xcb_intern_atom", xcb.intern_atom) &&
         Resolve(handle, "xcb_intern_atom_reply", xcb.intern_atom_reply) &&
         Resolve(handle, "xcb_get_property", xcb.get_property) &&
         Resolve(handle, "xcb_get_property_reply", xcb.get_property_reply) &&
         Resolve(handle, "xcb_get_property_value", xcb.get_property_value) &&
         Resolve(handle, "xcb_get_property_value_length", xcb.get_property_value_length) &&
         Resolve(handle, "xcb_get_window_attributes", xcb.get_window_attributes) &&
         Resolve(handle, "xcb_get_window_attributes_reply", xcb.get_window_attributes_reply) &&
         Resolve(handle, "xcb_query_tree", xcb.query_tree) &&
         Resolve(handle, "xcb_query_tree_reply", xcb.query_tree_reply) &&
         Resolve(handle, "xcb_query_tree_children", xcb.query_tree_children) &&
         Resolve(handle, "xcb_query_tree_children_length", xcb.query_tree_children_length);
}

const XcbLibrary* Load() {
  static XcbLibrary xcb;
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL keeps
  // the library's names from being used to resolve others.
  void* handle = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return ResolveAll(handle, xcb) ? &xcb : nullptr;
}

}  // namespace

const XcbLibrary* LoadXcbLibrary() {
  // Other threads wait while the first one initialises this. A failure is kept too, so loading is
  // not tried again.
  static const XcbLibrary* const library = Load();
  return library;
}

}  // namespace platform
