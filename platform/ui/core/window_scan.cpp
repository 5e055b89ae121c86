#include "platform/ui/core/window_scan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include "platform/text/ansi.h"
#include "platform/text/code_page.h"

namespace platform {
namespace {

// libxcb is opened when a scan first needs it, not at start: an unattended
// lexinstall that stops before the running-application check never scans,
// and loading the library with its four dependencies was a sixth of the
// process's start. Without the library no display is reachable.
struct XcbCalls {
  decltype(&::xcb_connect) connect = nullptr;
  decltype(&::xcb_connection_has_error) connection_has_error = nullptr;
  decltype(&::xcb_disconnect) disconnect = nullptr;
  decltype(&::xcb_get_property) get_property = nullptr;
  decltype(&::xcb_get_property_reply) get_property_reply = nullptr;
  decltype(&::xcb_get_property_value) get_property_value = nullptr;
  decltype(&::xcb_get_property_value_length) get_property_value_length = nullptr;
  decltype(&::xcb_get_setup) get_setup = nullptr;
  decltype(&::xcb_get_window_attributes) get_window_attributes = nullptr;
  decltype(&::xcb_get_window_attributes_reply) get_window_attributes_reply = nullptr;
  decltype(&::xcb_intern_atom) intern_atom = nullptr;
  decltype(&::xcb_intern_atom_reply) intern_atom_reply = nullptr;
  decltype(&::xcb_query_tree) query_tree = nullptr;
  decltype(&::xcb_query_tree_children) query_tree_children = nullptr;
  decltype(&::xcb_query_tree_children_length) query_tree_children_length = nullptr;
  decltype(&::xcb_query_tree_reply) query_tree_reply = nullptr;
  decltype(&::xcb_screen_next) screen_next = nullptr;
  decltype(&::xcb_setup_roots_iterator) setup_roots_iterator = nullptr;
  bool loaded = false;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(::dlsym(library, name));
  return slot != nullptr;
}

// Opened once and kept for the process.
const XcbCalls& Xcb() {
  static const XcbCalls calls = [] {
    XcbCalls calls;
    void* library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    calls.loaded = library != nullptr &&
        Bind(library, "xcb_connect", calls.connect) &&
        Bind(library, "xcb_connection_has_error", calls.connection_has_error) &&
        Bind(library, "xcb_disconnect", calls.disconnect) &&
        Bind(library, "xcb_get_property", calls.get_property) &&
        Bind(library, "xcb_get_property_reply", calls.get_property_reply) &&
        Bind(library, "xcb_get_property_value", calls.get_property_value) &&
        Bind(library, "xcb_get_property_value_length", calls.get_property_value_length) &&
        Bind(library, "xcb_get_setup", calls.get_setup) &&
        Bind(library, "xcb_get_window_attributes", calls.get_window_attributes) &&
        Bind(library, "xcb_get_window_attributes_reply", calls.get_window_attributes_reply) &&
        Bind(library, "xcb_intern_atom", calls.intern_atom) &&
        Bind(library, "xcb_intern_atom_reply", calls.intern_atom_reply) &&
        Bind(library, "xcb_query_tree", calls.query_tree) &&
        Bind(library, "xcb_query_tree_children", calls.query_tree_children) &&
        Bind(library, "xcb_query_tree_children_length", calls.query_tree_children_length) &&
        Bind(library, "xcb_query_tree_reply", calls.query_tree_reply) &&
        Bind(library, "xcb_screen_next", calls.screen_next) &&
        Bind(library, "xcb_setup_roots_iterator", calls.setup_roots_iterator);
    return calls;
  }();
  return calls;
}

// Enough 32-bit units for a title of kWindowTitleMaxChars characters even
// when every character takes three UTF-8 bytes.
constexpr std::uint32_t kTitlePropertyLongs = 256;

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { Xcb().disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
  return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  auto reply = Own(Xcb().intern_atom_reply(
      connection, Xcb().intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

struct Atoms {
  xcb_atom_t netWmName = XCB_ATOM_NONE;
  xcb_atom_t utf8String = XCB_ATOM_NONE;
  xcb_atom_t wmState = XCB_ATOM_NONE;  // none until a window manager has managed a window
};

// A client window's ICCCM state, which its window manager keeps in WM_STATE.
enum class ClientState { kNone, kWithdrawn, kNormal, kIconic };

constexpr std::uint32_t kWithdrawnState = 0;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// How deep below a top-level window its client may lie: a manager's frame
// holds the client itself or one or two of its own windows around it.
constexpr int kClientSearchDepth = 3;

// The property's bytes when it is set with the given type (any type for XCB_ATOM_ANY).
bool ReadTextProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                      std::string& bytes) {
  if (property == XCB_ATOM_NONE) return false;
  auto reply = Own(Xcb().get_property_reply(
      connection, Xcb().get_property(connection, 0, window, property, type, 0, kTitlePropertyLongs), nullptr));
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return false;
  int length = Xcb().get_property_value_length(reply.get());
  if (length <= 0) return false;
  bytes.assign(static_cast<const char*>(Xcb().get_property_value(reply.get())), static_cast<std::size_t>(length));
  return true;
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

// The length of at most `limit` bytes of `text` that ends between
// characters: a two-byte character is kept whole or left out.
std::size_t WholeCharacters(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + (IsDBCSLeadByte(text[end]) && end + 1 < text.size() ? 2 : 1);
    if (next > limit) break;
    end = next;
  }
  return end;
}

bool ReadTitle(xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms, std::string& title) {
  std::string bytes;
  if (ReadTextProperty(connection, window, atoms.netWmName, atoms.utf8String, bytes)) {
    title = WindowTitleFromProperty(bytes, true);
  } else if (ReadTextProperty(connection, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, bytes)) {
    title = WindowTitleFromProperty(bytes, false);
  } else {
    return false;
  }
  return true;
}

bool IsViewable(xcb_connection_t* connection, xcb_window_t window) {
  auto reply = Own(Xcb().get_window_attributes_reply(connection, Xcb().get_window_attributes(connection, window), nullptr));
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<xcb_window_t> Children(xcb_connection_t* connection, xcb_window_t window) {
  auto reply = Own(Xcb().query_tree_reply(connection, Xcb().query_tree(connection, window), nullptr));
  if (!reply) return {};
  const xcb_window_t* children = Xcb().query_tree_children(reply.get());
  int count = Xcb().query_tree_children_length(reply.get());
  return std::vector<xcb_window_t>(children, children + (count > 0 ? count : 0));
}

ClientState ReadClientState(xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms) {
  if (atoms.wmState == XCB_ATOM_NONE) return ClientState::kNone;
  auto reply = Own(Xcb().get_property_reply(
      connection, Xcb().get_property(connection, 0, window, atoms.wmState, atoms.wmState, 0, 2), nullptr));
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32 || Xcb().get_property_value_length(reply.get()) < 4) {
    return ClientState::kNone;
  }
  const std::uint32_t state = *static_cast<const std::uint32_t*>(Xcb().get_property_value(reply.get()));
  if (state == kNormalState) return ClientState::kNormal;
  if (state == kIconicState) return ClientState::kIconic;
  return state == kWithdrawnState ? ClientState::kWithdrawn : ClientState::kNone;
}

// The client window at or below `window` (the first with WM_STATE, level by
// level, as a window manager's frames nest it) and its state; kNone when
// there is none (no window manager manages it).
ClientState FindClient(xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms, xcb_window_t& client) {
  if (atoms.wmState == XCB_ATOM_NONE) return ClientState::kNone;
  std::vector<xcb_window_t> level{window};
  for (int depth = 0; depth <= kClientSearchDepth && !level.empty(); ++depth) {
    std::vector<xcb_window_t> next;
    for (xcb_window_t candidate : level) {
      const ClientState state = ReadClientState(connection, candidate, atoms);
      if (state != ClientState::kNone) {
        client = candidate;
        return state;
      }
      if (depth < kClientSearchDepth) {
        const std::vector<xcb_window_t> children = Children(connection, candidate);
        next.insert(next.end(), children.begin(), children.end());
      }
    }
    level = std::move(next);
  }
  return ClientState::kNone;
}

// A window manager's frame has no title itself; its client, one level down, has.
void TitleOfFrame(xcb_connection_t* connection, xcb_window_t frame, const Atoms& atoms, std::string& title) {
  if (ReadTitle(connection, frame, atoms, title)) return;
  for (xcb_window_t child : Children(connection, frame)) {
    if (IsViewable(connection, child) && ReadTitle(connection, child, atoms, title)) return;
  }
}

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t it = Xcb().setup_roots_iterator(Xcb().get_setup(connection));
  for (int i = 0; it.rem > 0; Xcb().screen_next(&it), ++i) {
    if (i == screenNumber) return it.data->root;
  }
  return XCB_WINDOW_NONE;
}

}  // namespace

std::string WindowTitleFromProperty(std::string_view bytes, bool utf8) {
  // A C string to the callers: it ends at a zero byte.
  bytes = bytes.substr(0, bytes.find('\0'));
  // No title shows more than its first characters; three UTF-8 bytes at most make one.
  bytes = bytes.substr(0, 3 * kWindowTitleMaxChars + 3);
  std::string ansi = utf8 ? AnsiFromUtf8(bytes) : AnsiFromUtf8(Latin1ToUtf8(bytes));
  ansi.resize(WholeCharacters(ansi, kWindowTitleMaxChars));
  return ansi;
}

bool EnumWindows(const std::function<bool(const TopLevelWindow&)>& visit, const char* display) {
  const char* name = display ? display : std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0' || !Xcb().loaded) return false;
  int screenNumber = 0;
  Connection connection(Xcb().connect(name, &screenNumber));
  if (!connection || Xcb().connection_has_error(connection.get())) return false;
  xcb_window_t root = RootOf(connection.get(), screenNumber);
  if (root == XCB_WINDOW_NONE) return false;
  Atoms atoms;
  atoms.netWmName = InternAtom(connection.get(), "_NET_WM_NAME");
  atoms.utf8String = InternAtom(connection.get(), "UTF8_STRING");
  atoms.wmState = InternAtom(connection.get(), "WM_STATE");
  for (xcb_window_t window : Children(connection.get(), root)) {
    TopLevelWindow entry;
    entry.id = window;
    xcb_window_t client = XCB_WINDOW_NONE;
    const ClientState state = FindClient(connection.get(), window, atoms, client);
    if (state == ClientState::kNormal || state == ClientState::kIconic) {
      // A managed window counts whether shown or iconified (its frame is
      // then unmapped), as Windows lists minimised windows.
      if (!ReadTitle(connection.get(), client, atoms, entry.title)) {
        TitleOfFrame(connection.get(), window, atoms, entry.title);
      }
    } else if (state == ClientState::kNone && IsViewable(connection.get(), window)) {
      TitleOfFrame(connection.get(), window, atoms, entry.title);  // no window manager: what is shown
    } else {
      continue;  // withdrawn, or not shown without a manager
    }
    if (!visit(entry)) break;
  }
  return true;
}

std::vector<TopLevelWindow> ListTopLevelWindows(const char* display) {
  std::vector<TopLevelWindow> windows;
  EnumWindows(
      [&](const TopLevelWindow& window) {
        windows.push_back(window);
        return true;
      },
      display);
  return windows;
}

int GetWindowTextA(const TopLevelWindow& window, std::string& text, int maxCount) {
  if (maxCount <= 0) {
    text.clear();
    return 0;
  }
  const std::size_t limit = static_cast<std::size_t>(maxCount - 1);
  text = window.title.substr(0, WholeCharacters(window.title, limit));
  return static_cast<int>(text.size());
}

}  // namespace platform
