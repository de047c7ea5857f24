#pragma once
// Pieces shared by the files that implement Service; not part of its interface.
#include <string>
#include <string_view>

#include "server/protocol.hpp"
#include "server/service.hpp"

namespace server {

/// The answer to one request: success fields, or a failure with its code, short error name and
/// a sentence saying what is wrong.
class Reply {
  public:
    explicit Reply(nlohmann::json rid) : rid_(std::move(rid)) {}

    void fail(std::string_view code, std::string_view error, std::string message) {
        code_ = code;
        error_ = error;
        message_ = std::move(message);
    }
    bool failed() const { return !protocol::is_success(code_); }
    void set_code(std::string_view code) { code_ = code; }
    /// Fields of a successful answer.
    nlohmann::json& body() { return body_; }
    /// Relay and chat answer only when refused: their echo is the answer.
    void quiet_on_success() { quiet_ = true; }
    /// The answer goes out later (a password check on a worker); a copy of this sends it.
    void defer() { deferred_ = true; }
    bool deferred() const { return deferred_; }
    bool should_send() const { return !deferred_ && (failed() || !quiet_); }
    nlohmann::json message() const {
        nlohmann::json m = failed() || body_.is_null() ? nlohmann::json::object() : body_;
        m["re"] = rid_;
        m["code"] = code_;
        if (failed()) {
            m["error"] = error_;
            m["message"] = message_;
        }
        return m;
    }

  private:
    nlohmann::json rid_;
    std::string code_{protocol::code::ok};
    std::string error_, message_;
    nlohmann::json body_;  // made an object by its first field: most answers have none
    bool quiet_ = false;
    bool deferred_ = false;
};

/// The text field of a request, or a 400 failure naming it.
inline bool require_text(const nlohmann::json& request, const char* key, Reply& reply,
                         std::string& out) {
    auto it = request.find(key);
    if (it == request.end() || !it->is_string()) {
        reply.fail(protocol::code::bad_request, "missing_field",
                   std::string("the field \"") + key + "\" must be a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace server
