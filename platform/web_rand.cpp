// web_rand.cpp -- rand and srand as the desktop's C library has them, so a seed gives the same village everywhere
#include <cstdint>
#include <cstdlib>

namespace {

// An additive generator over the last 34 words: each new word is the sum of the words
// 31 and 3 back; the first 344 are thrown away and the low bit of each is never given.
constexpr int LAG_LONG = 31;
constexpr int LAG_SHORT = 3;
constexpr int DISCARDED = 310;

struct Generator {
    uint32_t words[LAG_LONG] = {};
    int front = LAG_SHORT;  // the word 3 back, in the ring of 31
    int rear = 0;           // the word 31 back
};

Generator generator;
int seeded;

uint32_t Step()
{
    Generator& g = generator;
    g.words[g.front] += g.words[g.rear];
    uint32_t result = g.words[g.front] >> 1;
    g.front = (g.front + 1) % LAG_LONG;
    g.rear = (g.rear + 1) % LAG_LONG;
    return result;
}

}  // namespace

extern "C" void srand(unsigned seed)
{
    // A seed of 0 counts as 1; the first words follow from it by the minimal standard
    // multiplier, taken modulo 2^31 - 1 without overflow.
    int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
    generator = Generator{};
    generator.words[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < LAG_LONG; ++i) {
        int32_t high = word / 127773;
        int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0)
            word += 2147483647;
        generator.words[i] = static_cast<uint32_t>(word);
    }
    for (int i = 0; i < DISCARDED; ++i)
        Step();
    seeded = 1;
}

extern "C" int rand()
{
    if (!seeded)
        srand(1);
    return static_cast<int>(Step());
}
