/*
 * Opens a short-lived connection to the X server, follows _NET_SUPPORTING_WM_CHECK from the root
 * window to the window it names, and reads the same property there. The answer is true only when
 * both reads give the same window; a failure on the way gives false. The connection and the
 * replies are held by unique_ptr, so every early return releases them.
 */
#include "platform/ui/core/window_manager.h"

#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/ui/core/xcb_library.h"

namespace platform {
namespace {

struct ConnectionCloser {
  const XcbLibrary& xcb;
  void operator()(xcb_connection_t* connection) const { xcb.disconnect(connection); }
};

// The window named by `window`'s _NET_SUPPORTING_WM_CHECK, or XCB_WINDOW_NONE.
xcb_window_t CheckWindowOf(const XcbLibrary& xcb, xcb_connection_t* connection, xcb_window_t window, xcb_atom_t check) {
  // A null error argument makes an X error, such as a window that has gone, show up as a null
  // reply.
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb.get_property_reply(connection, xcb.get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1),
                             nullptr),
      &std::free);
  // The value length is in bytes, so 4 is one window id. A property of another type comes back
  // with no value and fails here too.
  if (!reply || reply->format != 32 || xcb.get_property_value_length(reply.get()) < 4) return XCB_WINDOW_NONE;
  return *static_cast<const xcb_window_t*>(xcb.get_property_value(reply.get()));
}

}  // namespace

bool WindowManagerRunning(const char* display) {
  const char* name = display ? display : std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return false;
  const XcbLibrary* library = LoadXcbLibrary();
  if (library == nullptr) return false;
  const XcbLibrary& xcb = *library;
  int screenNumber = 0;
  std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb.connect(name, &screenNumber),
                                                                 ConnectionCloser{xcb});
  // xcb_connect reports failure through the object it returns, so a non-null pointer proves
  // nothing.
  if (!connection || xcb.connection_has_error(connection.get())) return false;
  const char* atomName = "_NET_SUPPORTING_WM_CHECK";
  // The 1 asks for an existing atom only; if there is none, no client can have set the property.
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb.intern_atom_reply(connection.get(),
                            xcb.intern_atom(connection.get(), 1, static_cast<std::uint16_t>(std::strlen(atomName)),
                                            atomName),
                            nullptr),
      &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  xcb_screen_iterator_t it = xcb.setup_roots_iterator(xcb.get_setup(connection.get()));
  // A display such as ":0.1" gives screen number 1, so one step reaches its root; running out of
  // screens leaves rem at 0.
  for (int i = 0; it.rem > 0 && i < screenNumber; ++i) xcb.screen_next(&it);
  if (it.rem == 0) return false;
  const xcb_window_t checkWindow = CheckWindowOf(xcb, connection.get(), it.data->root, atom->atom);
  // A stale property outlives a window manager that crashed; the live one
  // names its check window on the window itself too.
  return checkWindow != XCB_WINDOW_NONE && CheckWindowOf(xcb, connection.get(), checkWindow, atom->atom) == checkWindow;
}

}  // namespace platform
