// SPDX-License-Identifier: MIT
// Compares the answers of two builds of libtavelock.so on a large set of random
// texts: both methods, ASCII, GBK and unmappable characters, embedded NULs, texts
// too long for a symbol, and base64 arguments well and badly formed.
//   compare_answers BEFORE/libtavelock.so AFTER/libtavelock.so [count] [seed]
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Method = int (*)(const uint16_t*, size_t, uint16_t**);
using Free = void (*)(uint16_t*);

struct Library {
    Method image = nullptr, imageB = nullptr;
    Free release = nullptr;

    explicit Library(const char* path) {
        void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "%s\n", dlerror());
            std::exit(2);
        }
        image = reinterpret_cast<Method>(dlsym(handle, "tavelock_get_code_image"));
        imageB = reinterpret_cast<Method>(dlsym(handle, "tavelock_get_code_image_b"));
        release = reinterpret_cast<Free>(dlsym(handle, "tavelock_free"));
        if (!image || !imageB || !release) {
            std::fprintf(stderr, "%s: missing exports\n", path);
            std::exit(2);
        }
    }

    std::u16string answer(bool base64, const std::u16string& text, int& status) const {
        uint16_t* out = nullptr;
        status = (base64 ? imageB : image)(reinterpret_cast<const uint16_t*>(text.data()), text.size(), &out);
        std::u16string result;
        if (out) {
            result = reinterpret_cast<const char16_t*>(out);
            release(out);
        }
        return result;
    }
};

const char16_t BASE64[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::u16string randomText(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 9);
    const int lengths[] = {0, 1, 5, 30, 100, 300, 900, 1500, 1850, 2700, 6000};
    std::uniform_int_distribution<size_t> pickLength(0, sizeof lengths / sizeof lengths[0] - 1);
    const int maxLength = lengths[pickLength(random)];
    const int length = maxLength ? std::uniform_int_distribution<int>(0, maxLength)(random) : 0;
    const int mix = kind(random);
    std::u16string text;
    for (int i = 0; i < length; ++i) {
        const int r = std::uniform_int_distribution<int>(0, 99)(random);
        char16_t c;
        if (mix < 3 || r < 40) c = char16_t(std::uniform_int_distribution<int>(0x20, 0x7E)(random));
        else if (r < 60) c = char16_t(u'0' + r % 10);
        else if (r < 85) c = char16_t(std::uniform_int_distribution<int>(0x4E00, 0x9FA5)(random));  // GBK
        else if (r < 92) c = char16_t(std::uniform_int_distribution<int>(0x01, 0x1F)(random));
        else if (r < 97) c = char16_t(std::uniform_int_distribution<int>(0x80, 0xFF)(random));
        else if (r < 99) c = char16_t(std::uniform_int_distribution<int>(0xAC00, 0xD7A3)(random));  // not GBK
        else c = u'\0';
        text.push_back(c);
    }
    return text;
}

std::u16string randomBase64(std::mt19937& random) {
    const int groups = std::uniform_int_distribution<int>(0, 500)(random);
    std::u16string text;
    for (int i = 0; i < 4 * groups; ++i) text.push_back(BASE64[random() % 64]);
    const int damage = std::uniform_int_distribution<int>(0, 9)(random);
    if (damage == 0 && !text.empty()) text.pop_back();                    // not a multiple of 4
    if (damage == 1 && text.size() >= 2) text.replace(text.size() - 2, 2, u"==");
    if (damage == 2 && !text.empty()) text[random() % text.size()] = u'\u4E2D';  // outside the alphabet
    if (damage == 3 && !text.empty()) text[random() % text.size()] = u'\0';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_answers BEFORE.so AFTER.so [count] [seed]\n");
        return 2;
    }
    const Library before(argv[1]), after(argv[2]);
    const int count = argc > 3 ? std::atoi(argv[3]) : 10000;
    std::mt19937 random(argc > 4 ? unsigned(std::atoi(argv[4])) : 12u);
    int differences = 0, images = 0, failures = 0;
    size_t characters = 0;
    for (int i = 0; i < count; ++i) {
        const bool base64 = i % 4 == 3;
        const std::u16string text = base64 ? randomBase64(random) : randomText(random);
        int statusBefore = 0, statusAfter = 0;
        const std::u16string a = before.answer(base64, text, statusBefore);
        const std::u16string b = after.answer(base64, text, statusAfter);
        if (a != b || statusBefore != statusAfter) {
            if (++differences <= 5)
                std::fprintf(stderr, "case %d (%s, %zu units): answers differ\n", i, base64 ? "B" : "plain", text.size());
        }
        images += a.size() > 2 && a[0] == u'0' && a[1] == u',';
        failures += a == u"1";
        characters += a.size();
    }
    std::printf("%d cases: %d images, %d too long, %zu answer characters, %d differences\n", count, images, failures,
                characters, differences);
    return differences == 0 ? 0 : 1;
}
