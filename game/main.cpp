#include <cstdio>

int main() {
    std::puts("trickdoor: the game is not assembled yet");
    return 0;
}
