/*
 * Asks the X server directly about window focus, parentage and icon state, over the connection Qt
 * already holds. The connection is looked up afresh in each call, and without one the answers are
 * XCB_NONE or false. Queries wait for the server's reply, which the caller must free, while
 * giveKeyboard only sends.
 */
#include "platform/ui/XServer.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace brindle::xserver {
namespace {

xcb_connection_t* connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 1 asks for the atom only if it already exists, so a name no client has used gives
    // XCB_ATOM_NONE instead of a new atom.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

}  // namespace

bool onX() { return connection() != nullptr; }

quint32 keyboardWindow() {
    xcb_connection_t* c = connection();
    if (!c) return XCB_NONE;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t w = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return w;
}

quint32 windowOf(const QWidget* window) {
    // internalWinId does not create a native window as winId would; a widget without one yet gives
    // 0.
    return window && onX() ? static_cast<quint32>(window->internalWinId()) : XCB_NONE;
}

quint32 parentOf(quint32 window) {
    xcb_connection_t* c = connection();
    if (!c || window == XCB_NONE) return XCB_NONE;
    xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t parent = reply ? reply->parent : XCB_NONE;
    std::free(reply);
    return parent;
}

quint32 rootWindow() {
    xcb_connection_t* c = connection();
    if (!c) return XCB_NONE;
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem ? it.data->root : XCB_NONE;
}

bool iconic(quint32 window) {
    xcb_connection_t* c = connection();
    if (!c || window == XCB_NONE) return false;
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    if (wmState == XCB_ATOM_NONE) return false;
    // Reads at most two 32-bit units; only the first, the state, is used, hence the check for at
    // least 4 bytes.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmState, wmState, 0, 2), nullptr);
    bool isIconic = false;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        const auto* state = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        isIconic = state[0] == 3;   // IconicState
    }
    std::free(reply);
    return isIconic;
}

void giveKeyboard(quint32 window) {
    xcb_connection_t* c = connection();
    if (!c || window == XCB_NONE) return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    // The request has no reply to wait for, so without the flush it could stay in the output
    // buffer.
    xcb_flush(c);
}

}  // namespace brindle::xserver
