#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/window_system.h"

namespace qz {

// A window that exists only as its canvas; tests read its pixels and count its frames.
class HeadlessWindow : public NativeWindow {
 public:
  // `on_close` runs when the window goes, so its owner can forget it.
  HeadlessWindow(std::uint32_t id, std::string title, int width, int height, int scale,
                 std::uint32_t owner_id, std::function<void(std::uint32_t)> on_close);
  ~HeadlessWindow() override;
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  std::uint32_t Id() const override { return m_id; }
  Canvas& GetCanvas() override { return m_canvas; }
  bool Present(const Rect& area) override {
    ++m_frameCount;
    m_lastPresented = area;
    return true;
  }
  void Raise() override { ++m_raiseCount; }

  const std::string& Title() const { return m_title; }
  std::uint32_t OwnerId() const { return m_ownerId; }
  int Frames() const { return m_frameCount; }
  const Rect& LastPresented() const { return m_lastPresented; }
  int Raises() const { return m_raiseCount; }

 private:
  std::uint32_t m_id;
  std::string m_title;
  Canvas m_canvas;
  std::uint32_t m_ownerId;
  std::function<void(std::uint32_t)> m_onClose;
  int m_frameCount = 0;
  Rect m_lastPresented;
  int m_raiseCount = 0;
};

}  // namespace qz
