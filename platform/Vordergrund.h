#pragma once
// The program's windows and the window system: bringing them to the front
// when a later start asks for it, and the system menu.

class QWidget;

namespace zw {

// Restores the window if it is minimised and raises and activates it. True
// when it is the active window afterwards; the window system may refuse or
// grant that later, so callers do not rely on it. On Windows it goes past
// the system's foreground lock (WindowsAufrufe.h).
bool FensterNachVorn(QWidget* fenster);

// Brings every visible window that `owner` owns to the front, in the order
// they were created, each followed by the windows it owns in turn; hidden
// windows and what they own are skipped. An open modal dialog is raised last,
// so it ends up in front of the window it belongs to.
void FormulareNachVorn(QWidget* owner);

// A window the user does not resize: on Windows its system menu loses the
// size command. Elsewhere the frame alone says so.
void GroessenBefehlEntfernen(QWidget* fenster);

} // namespace zw
