#pragma once
#include <string>

namespace network {

/// What the network-play object needs from the chat bubble on its object. The bubble
/// component implements it; the network-play object holds it in its field `cc`.
class chat_link {
  public:
    virtual ~chat_link() = default;

    /// Shows "nickname: text" as the newest line of the bubble.
    virtual void F_show_chat(const std::string& nickname, const std::string& text) = 0;
};

}  // namespace network
