#pragma once

#include <string>

namespace engine {
class Node;
}

// The game's short answer to something it will not do: one line on a dark band above the
// cannon that fades after a moment, in front of everything but taking no touches, so play
// goes on under it. There is at most one: a newer toast replaces the one showing.
namespace FeedbackToast {

inline constexpr const char* kNodeName = "feedback_toast";
inline constexpr float kHoldSeconds = 2.0f;
inline constexpr float kFadeSeconds = 0.4f;

// Shows `text` over `scene` (nothing for an empty text or no scene).
void show(engine::Node* scene, const std::string& text);
// Takes away the toast showing over `scene`, if any.
void dismiss(engine::Node* scene);
// The text showing over `scene` now, or "" when there is none.
[[nodiscard]] std::string currentText(engine::Node* scene);

}  // namespace FeedbackToast
