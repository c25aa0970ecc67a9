// Tells what this machine's processor and memory do, on which the other
// benchmarks' figures depend; nothing here is judged.
// - Threads that only compute, k at a time for k from 1 to the number of
//   cores: how much longer the slowest of them takes than one alone (the
//   share of the processor the machine gives; a start of the program is
//   bound by its computing, see bench_startup).
// - Fresh memory written for the first time and again: the cost of a first
//   touch of a page, which an action whose working set grows with the
//   school pays for pages the allocator hands back and takes again.
// - pk.mdb's key (PBKDF2-HMAC-SHA1, 64,000 rounds, 32 bytes: two 20-byte
//   blocks of 128,000 compressions each) derived as the program derives it,
//   by the cipher library's own PBKDF2, and by the processor's SHA
//   extensions directly, the two blocks' chains one after the other and
//   interleaved in one loop: whether the compressions are bound by the SHA
//   instructions' latency (interleaving would then halve the time) or by
//   their throughput. Every form must give the same key.
// Each figure is the median of interleaved rounds.
//     bench_machine [rounds]      (9 by default)
#include "timing.h"

#include "platform/keyderivation.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <immintrin.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

// --- threads that only compute ----------------------------------------------------

// A fixed amount of computing that no other thread's memory slows.
unsigned compute(unsigned long iterations)
{
    unsigned x = 1;
    for (unsigned long i = 0; i < iterations; ++i)
        x = x * 1664525u + 1013904223u;
    return x;
}
std::atomic<unsigned> computed{0};

// The iterations that take about `ms` on one thread alone.
unsigned long iterationsFor(double ms)
{
    unsigned long n = 1 << 20;
    for (;;) {
        QElapsedTimer t;
        t.start();
        computed += compute(n);
        const double took = double(t.nsecsElapsed()) / 1e6;
        if (took > ms / 4)
            return (unsigned long)(double(n) * ms / took);
        n *= 2;
    }
}

// k threads started together on the same work: the slowest one's time.
double slowestOf(int k, unsigned long iterations)
{
    std::vector<double> took(size_t(k), 0);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < k; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (!go)
                std::this_thread::yield();
            QElapsedTimer t;
            t.start();
            computed += compute(iterations);
            took[size_t(i)] = double(t.nsecsElapsed()) / 1e6;
        });
    while (ready < k)
        std::this_thread::yield();
    go = true;
    for (std::thread& t : threads)
        t.join();
    return *std::max_element(took.begin(), took.end());
}

// --- the first touch of memory ----------------------------------------------------

// Fresh anonymous memory of `bytes`, written once and then again: the two
// times, in ms.
std::pair<double, double> touchTimes(size_t bytes)
{
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return {-1, -1};
    QElapsedTimer t;
    t.start();
    std::memset(memory, 0x5a, bytes);
    const double first = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    std::memset(memory, 0xa5, bytes);
    const double again = double(t.nsecsElapsed()) / 1e6;
    munmap(memory, bytes);
    return {first, again};
}

// --- pk.mdb's key -------------------------------------------------------------------

constexpr int rounds = 64000;
constexpr int keyBytes = 32;
constexpr int digestBytes = 20;

// The cipher library's own derivation, as it derives a key from a password.
QByteArray libraryKey(const QByteArray& password, const QByteArray& salt)
{
    QByteArray key(keyBytes, 0);
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), rounds, EVP_sha1(), keyBytes, reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

// Group g (1 to 19) of a SHA-1 compression's twenty groups of four rounds
// by the SHA extensions: the message schedule's next four words from the
// sixteen before them (from group 4 on), E from the A of the group before.
template <int g>
__attribute__((target("sha,sse4.1"), always_inline)) inline void group(__m128i (&w)[4], __m128i& abcd, __m128i& e0,
                                                                      __m128i& e1)
{
    __m128i& next = w[g % 4];
    if constexpr (g >= 4)
        next = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(next, w[(g + 1) % 4]), w[(g + 2) % 4]),
                                  w[(g + 3) % 4]);
    __m128i& e = g % 2 ? e1 : e0;
    __m128i& saved = g % 2 ? e0 : e1;
    e = _mm_sha1nexte_epu32(e, next);
    saved = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e, g / 5);
}

template <int... g>
__attribute__((target("sha,sse4.1"), always_inline)) inline void groups(std::integer_sequence<int, g...>,
                                                                       __m128i (&w)[4], __m128i& abcd, __m128i& e0,
                                                                       __m128i& e1)
{
    (group<g + 1>(w, abcd, e0, e1), ...);
}

// One SHA-1 compression of a 64-byte block by the SHA extensions.
__attribute__((target("sha,sse4.1"), always_inline)) inline void compress(uint32_t state[5], const uint8_t* block)
{
    const __m128i order = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1b);
    __m128i e0 = _mm_set_epi32(int(state[4]), 0, 0, 0);
    const __m128i abcdBefore = abcd, eBefore = e0;
    __m128i w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), order);
    __m128i e1 = abcd;
    e0 = _mm_add_epi32(e0, w[0]);
    abcd = _mm_sha1rnds4_epu32(abcd, e0, 0);
    groups(std::make_integer_sequence<int, 19>(), w, abcd, e0, e1);
    e0 = _mm_sha1nexte_epu32(e0, eBefore);
    abcd = _mm_add_epi32(abcd, abcdBefore);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1b));
    state[4] = uint32_t(_mm_extract_epi32(e0, 3));
}

// One block's chain of PBKDF2-HMAC-SHA1: the states after the key's inner
// and outer pads, each round's 20-byte message in a block padded once.
struct Chain {
    uint32_t inner[5], outer[5];
    uint8_t block[64] = {};
    uint32_t out[5] = {};

    __attribute__((target("sha,sse4.1"))) Chain(const QByteArray& password, const QByteArray& salt, unsigned index)
    {
        uint8_t key[64] = {};
        std::memcpy(key, password.constData(), size_t(std::min<qsizetype>(password.size(), 64)));
        for (auto [state, mask] : {std::pair{inner, 0x36}, std::pair{outer, 0x5c}}) {
            const uint32_t start[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
            std::memcpy(state, start, sizeof start);
            uint8_t pad[64];
            for (int i = 0; i < 64; ++i)
                pad[i] = uint8_t(key[i] ^ mask);
            compress(state, pad);
        }
        // The first round's message: the salt and the block's index.
        QByteArray first = salt;
        for (const int shift : {24, 16, 8, 0})
            first.append(char(index >> shift));
        unsigned char u[digestBytes];
        unsigned length = digestBytes;
        HMAC(EVP_sha1(), password.constData(), int(password.size()),
             reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u, &length);
        std::memcpy(block, u, digestBytes);
        block[digestBytes] = 0x80;
        const unsigned bits = (64 + digestBytes) * 8;
        block[62] = uint8_t(bits >> 8);
        block[63] = uint8_t(bits);
        for (int i = 0; i < 5; ++i)
            out[i] = wordAt(i);
    }
    uint32_t wordAt(int i) const
    {
        uint32_t word;
        std::memcpy(&word, block + 4 * i, 4);
        return __builtin_bswap32(word);
    }
    void putWords(const uint32_t state[5])
    {
        for (int i = 0; i < 5; ++i) {
            const uint32_t word = __builtin_bswap32(state[i]);
            std::memcpy(block + 4 * i, &word, 4);
        }
    }
    // One round after the first: the message's MAC, XORed into the block.
    __attribute__((target("sha,sse4.1"), always_inline)) void round()
    {
        uint32_t s[5];
        std::memcpy(s, inner, sizeof s);
        compress(s, block);
        putWords(s);
        std::memcpy(s, outer, sizeof s);
        compress(s, block);
        putWords(s);
        for (int i = 0; i < 5; ++i)
            out[i] ^= s[i];
    }
};

QByteArray keyOf(const Chain& first, const Chain& second)
{
    QByteArray key;
    for (const Chain* c : {&first, &second})
        for (int i = 0; i < 5; ++i)
            for (const int shift : {24, 16, 8, 0})
                key.append(char(c->out[i] >> shift));
    return key.left(keyBytes);
}

__attribute__((target("sha,sse4.1"))) QByteArray extensionKey(const QByteArray& password, const QByteArray& salt,
                                                              bool interleaved)
{
    Chain first(password, salt, 1), second(password, salt, 2);
    if (interleaved) {
        for (int r = 1; r < rounds; ++r) {
            first.round();
            second.round();
        }
    } else {
        for (int r = 1; r < rounds; ++r)
            first.round();
        for (int r = 1; r < rounds; ++r)
            second.round();
    }
    return keyOf(first, second);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int passes = std::max(1, app.arguments().value(1, QStringLiteral("9")).toInt());
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));

    std::printf("| measure | ms | one alone ms | ratio |\n|---|---:|---:|---:|\n");
    // Threads that only compute: every k of one round after the other.
    const unsigned long work = iterationsFor(50);
    std::vector<Step> steps;
    std::vector<int> counts;
    for (int k = 1; k <= cores; ++k) {
        counts.push_back(k);
        steps.push_back({[k, work] { slowestOf(k, work); }});
    }
    const std::vector<double> threadMs = interleavedMs(passes, steps);
    for (size_t i = 0; i < counts.size(); ++i)
        std::printf("| threads that only compute, %d at once: the slowest | %.1f | %.1f | %.2f |\n", counts[i],
                    threadMs[i], threadMs[0], threadMs[i] / threadMs[0]);

    // The first touch of 6 MB of fresh memory, and the same written again.
    constexpr size_t touched = 6u << 20;
    std::vector<double> first, again;
    for (int i = 0; i < passes; ++i) {
        const auto [f, a] = touchTimes(touched);
        first.push_back(f);
        again.push_back(a);
    }
    const long page = sysconf(_SC_PAGESIZE);
    const double pages = double(touched) / double(page);
    std::printf("| 6 MB of fresh memory written for the first time, and again | %.2f | %.2f | %.0f |\n",
                medianOf(first), medianOf(again), medianOf(first) / medianOf(again));
    std::printf("|   (a first touch of a %ld-byte page: %.1f µs) | | | |\n", page,
                (medianOf(first) - medianOf(again)) * 1e3 / pages);

    // pk.mdb's key. The password and salt are any: the work is the same.
    const QByteArray password = QByteArrayLiteral("pk.mdb's password"), salt = QByteArrayLiteral("sixteen byte slt");
    const QByteArray expected = deriveFileKey(password, salt);
    bool same = libraryKey(password, salt) == expected;
    const bool extensions = __builtin_cpu_supports("sha");
    std::vector<Step> keys{{[&] { same &= deriveFileKey(password, salt) == expected; }},
                           {[&] { same &= libraryKey(password, salt) == expected; }}};
    if (extensions) {
        keys.push_back({[&] { same &= extensionKey(password, salt, false) == expected; }});
        keys.push_back({[&] { same &= extensionKey(password, salt, true) == expected; }});
    }
    const std::vector<double> keyMs = interleavedMs(passes, keys);
    std::printf("| pk.mdb's key as the program derives it, both blocks on one thread | %.1f | | |\n", keyMs[0]);
    std::printf("| the same by the cipher library's PBKDF2 (the program's time over it) | %.1f | | %.2f |\n", keyMs[1],
                keyMs[0] / keyMs[1]);
    if (extensions) {
        std::printf("| the same by the SHA extensions directly, one block's chain after the other | %.1f | | |\n",
                    keyMs[2]);
        std::printf("| the same, the two blocks' chains interleaved in one loop (its time over the one after the "
                    "other) | %.1f | | %.2f |\n",
                    keyMs[3], keyMs[3] / keyMs[2]);
    } else {
        std::printf("|   (the processor has no SHA extensions) | | | |\n");
    }
    std::printf("\n%d cores; median of %d rounds each; the same key from every derivation: %s\n", cores, passes,
                same ? "yes" : "NO");
    return same ? 0 : 2;
}
