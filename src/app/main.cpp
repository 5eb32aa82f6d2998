#include <cstdio>

// The desktop program. Until the front end exists it only tells who it is.
int main() {
    std::printf("KELM for Windows %s\n", KELM_VERSION);
    return 0;
}
