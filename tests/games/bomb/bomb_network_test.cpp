#include "tests/games/bomb/bomb_fixture.hpp"
