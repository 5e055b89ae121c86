// libxcb, opened the first time a window list is asked for rather than at
// program start: the unattended installer and the command-line tools list
// windows rarely or never, and loading libxcb with the libraries it pulls in
// (libXau, libXdmcp, libbsd, libmd) is a good part of their start-up.
#pragma once

#include <xcb/xcb.h>

namespace platform {

struct XcbLibrary {
  decltype(&::xcb_connect) connect;
  decltype(&::xcb_connection_has_error) connection_has_error;
  decltype(&::xcb_disconnect) disconnect;
  decltype(&::xcb_get_setup) get_setup;
  decltype(&::xcb_setup_roots_iterator) setup_roots_iterator;
  decltype(&::xcb_screen_next) screen_next;
  decltype(&::xcb_intern_atom) intern_atom;
  decltype(&::xcb_intern_atom_reply) intern_atom_reply;
  decltype(&::xcb_get_property) get_property;
  decltype(&::xcb_get_property_reply) get_property_reply;
  decltype(&::xcb_get_property_value) get_property_value;
  decltype(&::xcb_get_property_value_length) get_property_value_length;
  decltype(&::xcb_get_window_attributes) get_window_attributes;
  decltype(&::xcb_get_window_attributes_reply) get_window_attributes_reply;
  decltype(&::xcb_query_tree) query_tree;
  decltype(&::xcb_query_tree_reply) query_tree_reply;
  decltype(&::xcb_query_tree_children) query_tree_children;
  decltype(&::xcb_query_tree_children_length) query_tree_children_length;
};

// The library's entry points, or null when libxcb cannot be loaded (then
// there is no display to list windows of). Loaded once per process and
// never unloaded; safe to call from any thread.
const XcbLibrary* LoadXcbLibrary();

}  // namespace platform
