#pragma once
#include <string>

namespace yut_testing_fields {

/// Twelve relay fields of stick angles that read as a result: each stick on its side.
inline std::string twelve_angles() {
    std::string s;
    for (int i = 0; i < 12; ++i)
        s += (i ? "^" : "") + std::string(i % 3 == 1 ? "90" : "0");
    return s;
}

}  // namespace yut_testing_fields
