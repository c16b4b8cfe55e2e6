/*
 * Builds a canvas-only window and, when it is destroyed, reports its id through the close callback
 * so that its owner can drop it.
 */
#include "platform/headless/headless_window.h"

#include <utility>

namespace qz {

HeadlessWindow::HeadlessWindow(std::uint32_t id, std::string title, int width, int height,
                               int scale, std::uint32_t owner_id,
                               std::function<void(std::uint32_t)> on_close)
    : m_id(id),
      m_title(std::move(title)),
      m_canvas(width, height, scale),
      m_ownerId(owner_id),
      m_onClose(std::move(on_close)) {}

HeadlessWindow::~HeadlessWindow() {
  // An empty callback is skipped, so a window can be made without one.
  if (m_onClose)
    m_onClose(m_id);
}

}  // namespace qz
