#include "platform/gtk/rendering.hpp"

namespace platform::gtk {

// Composited, the page is painted through GL. Where GL is a software renderer (Mesa's llvmpipe,
// as on many virtual machines and remote desktops), each new kind of drawing on the page
// (gradients, shadows, blurred lettering) first has its shaders compiled on the processor: the
// first picture comes seconds after the page has rendered it, in one step, and the web process
// keeps about 150 MB more of textures and compiled code. The page uses nothing that only
// compositing draws (no 3D transforms, video, WebGL or canvas), so drawn on the processor it
// looks the same on any machine and shows each state as soon as it is rendered.
//
// WebDriver's screenshot waits for the view's next drawing, and without compositing a page with
// nothing to redraw draws nothing, so the screenshot would never come: a window under automation
// keeps compositing.
void choose_rendering(WebKitWebView* view, bool automation) {
    if (automation) return;
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace platform::gtk
