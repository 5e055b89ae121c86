/*
 * Turns one dialog template item into a live Qt widget. Classify settles the kind from the item's
 * window class and style; MakeWidget then has the maker for that kind build the widget inside the
 * dialog's client area and applies geometry, focus policy, enabled state and visibility alike for
 * every kind. Once the widget is stored in the Control, the owner-draw hook and the text follow.
 * Signals and hooks hold the Control by reference, so it has to stay alive for as long as its
 * widget can still emit or paint.
 */
#include "platform/ui/control_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "platform/text/ansi.h"
#include "platform/ui/control_widgets.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icons.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_styles.h"

namespace platform {
namespace {

// These bits are tested in exStyle, not in style; HasBorder counts either one as a border, just
// like WS_BORDER.
constexpr std::uint32_t kExClientEdge = 0x200;
constexpr std::uint32_t kExStaticEdge = 0x20000;

// A template names a class by ordinal or by text. When an ordinal is given it alone decides, and
// otherwise the name is compared without regard to case.
bool ClassIs(const DialogItemTemplate& item, std::uint16_t ordinal, const char* name) {
  if (item.windowClass.isOrdinal) return item.windowClass.ordinal == ordinal;
  return AnsiEqualNoCase(item.windowClass.name, name);
}

// For classes known by name alone: an item that gives an ordinal never matches, whatever its
// value.
bool ClassNamed(const DialogItemTemplate& item, const char* name) {
  return !item.windowClass.isOrdinal && AnsiEqualNoCase(item.windowClass.name, name);
}

// The button type is a number in the low bits, not a set of flags, so it is masked and compared
// whole. BS_AUTORADIOBUTTON (9), for example, contains the bit of BS_DEFPUSHBUTTON (1), and a
// plain bit test would take it for a push button.
ControlKind ButtonKind(std::uint32_t style) {
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return ControlKind::PushButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return ControlKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return ControlKind::RadioButton;
    case BS_GROUPBOX:
      return ControlKind::GroupBox;
    case BS_OWNERDRAW:
      return ControlKind::OwnerDrawButton;
    default:
      return ControlKind::PushButton;
  }
}

// Text always starts at the top; only the horizontal side depends on the type, and types other
// than centre and right fall back to left.
Qt::Alignment StaticAlignment(std::uint32_t style) {
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

bool HasBorder(const DialogItemTemplate& item) {
  return (item.style & WS_BORDER) || (item.exStyle & (kExClientEdge | kExStaticEdge));
}

// Builds one of two unrelated widget classes. The edit operations of Control tell them apart later
// with a dynamic_cast, so another widget class here would need changes there too.
QWidget* MakeEdit(Control& control, const DialogItemTemplate& item, QWidget* client) {
  if (item.style & ES_MULTILINE) {
    auto* edit = new DialogPlainTextEdit(client, item.style & ES_WANTRETURN);
    edit->setReadOnly(item.style & ES_READONLY);
    edit->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Either horizontal scrolling style turns wrapping off. With ES_AUTOHSCROLL alone, long lines
    // run on without a scroll bar.
    edit->setLineWrapMode((item.style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                        : QPlainTextEdit::WidgetWidth);
    if (!HasBorder(item)) edit->setFrameShape(QFrame::NoFrame);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&control] { control.NotifyCommand(EN_CHANGE); });
    return edit;
  }
  auto* edit = new QLineEdit(client);
  edit->setReadOnly(item.style & ES_READONLY);
  edit->setFrame(HasBorder(item));
  if (item.style & ES_RIGHT) edit->setAlignment(Qt::AlignRight);
  // Tested after ES_RIGHT, so centring wins if both bits are set.
  if (item.style & ES_CENTER) edit->setAlignment(Qt::AlignHCenter);
  // textChanged is emitted for changes made by code as well as for typing, so both reach
  // NotifyCommand as EN_CHANGE.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [&control] { control.NotifyCommand(EN_CHANGE); });
  return edit;
}

QWidget* MakeButton(Control& control, ControlKind kind, const DialogItemTemplate& item, QWidget* client) {
  QAbstractButton* button = nullptr;
  switch (kind) {
    case ControlKind::CheckBox: {
      auto* box = new DialogCheckBox(client);
      std::uint32_t type = item.style & BS_TYPEMASK;
      // The third, partly checked state is offered only for the two 3-state types; other check
      // boxes switch between two states.
      box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
      button = box;
      break;
    }
    case ControlKind::RadioButton: {
      auto* radio = new DialogRadioButton(client);
      radio->setAutoExclusive(false);  // groups follow WS_GROUP, not the parent widget
      button = radio;
      break;
    }
    case ControlKind::OwnerDrawButton: {
      auto* owner = new OwnerDrawButton(client);
      button = owner;
      break;
    }
    default: {
      auto* push = new DialogPushButton(client);
      push->setAutoDefault(false);  // the dialog manager decides what Enter presses
      push->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      button = push;
      break;
    }
  }
  // One connection serves all four kinds through their common base class. Qt emits clicked when
  // the button is activated but not on setChecked, so setting a check mark from code raises no
  // BN_CLICKED.
  QObject::connect(button, &QAbstractButton::clicked, button, [&control] { control.NotifyCommand(BN_CLICKED); });
  return button;
}

QWidget* MakeList(Control& control, const DialogItemTemplate& item, QWidget* client) {
  auto* list = new QListWidget(client);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  if (!HasBorder(item)) list->setFrameShape(QFrame::NoFrame);
  // SetTabStops finds this delegate again by its type; a list without the style keeps Qt's own
  // delegate.
  if (item.style & LBS_USETABSTOPS) list->setItemDelegate(new TabStopDelegate(list));
  // The current row changes through arrow keys as well as clicks. SyncListWidget blocks the list's
  // signals while it refills, so a rebuild sends no LBN_SELCHANGE.
  QObject::connect(list, &QListWidget::currentRowChanged, list, [&control, list](int) {
    if (!list->signalsBlocked()) control.NotifyCommand(LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                   [&control](QListWidgetItem*) { control.NotifyCommand(LBN_DBLCLK); });
  return list;
}

QWidget* MakeCombo(Control& control, const DialogItemTemplate& item, QWidget* client) {
  auto* combo = new QComboBox(client);
  combo->setEditable((item.style & CBS_TYPEMASK) != CBS_DROPDOWNLIST);
  // By default Qt adds the typed text as a new entry when Enter is pressed. That would give the
  // widget a row that items_ lacks, and their indexes would no longer agree.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // activated is emitted only when the user picks an entry, even the one already current, and not
  // when code calls setCurrentIndex.
  QObject::connect(combo, &QComboBox::activated, combo, [&control](int) { control.NotifyCommand(CBN_SELCHANGE); });
  return combo;
}

QWidget* MakeStatic(ControlKind kind, const DialogItemTemplate& item, QWidget* client) {
  QLabel* label = kind == ControlKind::IconStatic ? new QLabel(client) : new DialogStaticText(client);
  // Left to itself QLabel guesses whether text is rich text; plain format shows text that looks
  // like markup literally.
  label->setTextFormat(Qt::PlainText);
  if (kind == ControlKind::IconStatic) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // For an icon static the title's ordinal is the icon's resource id. If the icon can't be
    // loaded, the label stays empty.
    if (item.title.isOrdinal) {
      QIcon icon = LoadIconResource(item.title.ordinal);
      if (!icon.isNull()) label->setPixmap(icon.pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    }
    return label;
  }
  label->setAlignment(StaticAlignment(item.style));
  label->setWordWrap(true);
  if (HasBorder(item)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

}  // namespace

// The five system classes may come as ordinal or name, the up-down and progress classes only by
// name. Any class not recognised becomes Other, so every item gets a kind.
ControlKind ControlFactory::Classify(const DialogItemTemplate& item) {
  if (ClassIs(item, kClassButton, "Button")) return ButtonKind(item.style);
  if (ClassIs(item, kClassEdit, "Edit")) return ControlKind::Edit;
  if (ClassIs(item, kClassStatic, "Static")) {
    return (item.style & SS_TYPEMASK) == SS_ICON ? ControlKind::IconStatic : ControlKind::Static;
  }
  if (ClassIs(item, kClassListBox, "ListBox")) return ControlKind::ListBox;
  if (ClassIs(item, kClassComboBox, "ComboBox")) return ControlKind::ComboBox;
  if (ClassNamed(item, "msctls_updown32")) return ControlKind::UpDown;
  if (ClassNamed(item, "msctls_progress32")) return ControlKind::Progress;
  return ControlKind::Other;
}

// Relies on the control's kind already being set and on `client` as the Qt parent, which deletes
// the widget along with itself.
void ControlFactory::MakeWidget(Control& control, const DialogItemTemplate& item, QWidget* client,
                                const QRect& pixels) {
  QWidget* widget = nullptr;
  ControlKind kind = control.Kind();
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::OwnerDrawButton:
      widget = MakeButton(control, kind, item, client);
      break;
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(client);
      // A group box only frames its neighbours: clicks go through it.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget = box;
      break;
    }
    case ControlKind::Static:
    case ControlKind::IconStatic:
      widget = MakeStatic(kind, item, client);
      break;
    case ControlKind::Edit:
      widget = MakeEdit(control, item, client);
      break;
    case ControlKind::ListBox:
      widget = MakeList(control, item, client);
      break;
    case ControlKind::ComboBox:
      widget = MakeCombo(control, item, client);
      break;
    case ControlKind::UpDown: {
      auto* updown = new UpDownWidget(client);
      // The widget reports only a change; the new position is counted from the control's own
      // value. At position 7 a delta of -1 asks SetPos for 6.
      updown->step = [&control](int delta) { control.SetPos(control.GetPos() + delta); };
      widget = updown;
      break;
    }
    case ControlKind::Progress: {
      auto* bar = new QProgressBar(client);
      bar->setTextVisible(false);
      widget = bar;
      break;
    }
    case ControlKind::Other:
      widget = new QWidget(client);
      break;
  }
  QRect geometry = pixels;
  if (kind == ControlKind::ComboBox) {
    // The template's height includes the dropped-down list; the box itself is one line.
    geometry.setHeight(widget->sizeHint().height());
  }
  if (kind == ControlKind::IconStatic) {
    // The system icon size replaces the template's size; the top left corner stays where the
    // template put it.
    geometry.setSize(QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
  }
  widget->setGeometry(geometry);
  // Moves the frame below its siblings, so it can't cover controls created before it.
  if (kind == ControlKind::GroupBox) widget->lower();
  if (kind != ControlKind::Static && kind != ControlKind::IconStatic && kind != ControlKind::GroupBox &&
      kind != ControlKind::Progress) {
    // Without WS_TABSTOP the Tab key skips the control, but a click still gives it the focus.
    widget->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  } else {
    widget->setFocusPolicy(Qt::NoFocus);
  }
  widget->setEnabled(!(item.style & WS_DISABLED));
  widget->setVisible(item.style & WS_VISIBLE);
  // Widget() is null and IsLive() false until this assignment, so it comes before the text is set
  // through the control.
  control.widget_ = widget;
  if (kind == ControlKind::OwnerDrawButton) {
    static_cast<OwnerDrawButton*>(widget)->draw = [&control](QPainter& painter, const QRect& r) {
      // QRect's right() and bottom() name the last pixel inside, while Rect's edges lie one past
      // it. A 75 by 23 button at the origin has right() 74 and bottom() 22, giving 0, 0, 75, 23.
      Rect item{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
      // Looked up at each paint, so a function given to SetDrawItem later takes over from the
      // dialog's OnDrawItem.
      if (control.drawItem_) {
        control.drawItem_(painter, item);
      } else {
        control.Owner().OnDrawItem(control.GetDlgCtrlID(), painter, item);
      }
    };
  }
  // An ordinal title holds no text, and an icon static shows none.
  if (!item.title.isOrdinal && kind != ControlKind::IconStatic) control.SetWindowText(item.title.name);
}

}  // namespace platform
