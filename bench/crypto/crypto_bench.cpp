// SPDX-License-Identifier: MIT
// Encrypt on 1 MB and Sha1Digest on 64 MB, each beside OpenSSL in the same run.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "forms/harlune.h"
#include "crypto/sha1.h"

namespace {

std::vector<unsigned char> randomBytes(size_t n) {
    std::vector<unsigned char> v(n);
    std::mt19937 random(7);
    for (unsigned char& b : v) b = uint8_t(random());
    return v;
}

const char kKeyText[] = "1234567812345678";
const unsigned char kKey[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
constexpr size_t kEncryptSize = 1 << 20;
constexpr size_t kDigestSize = 64 << 20;

// The export, under the key text of the settings file main() points to.
void BM_Encrypt(benchmark::State& state) {
    auto plain = randomBytes(kEncryptSize);
    std::vector<unsigned char> out(kEncryptSize + 8);
    if (Encrypt(plain.data(), 1, out.data()) != 8) {
        state.SkipWithError("no key text configured");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Encrypt(plain.data(), int(plain.size()), out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kEncryptSize));
}
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMillisecond);

// OpenSSL's DES-ECB (legacy provider) over the same padded buffer, context set up
// once per call like ours.
void BM_OpensslDesEcb(benchmark::State& state) {
    // Loaded for the whole run: loading one provider by hand ends the implicit default.
    static OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    static OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
    benchmark::DoNotOptimize(legacy);
    benchmark::DoNotOptimize(base);
    EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
    if (!des) {
        state.SkipWithError("no DES-ECB in OpenSSL");
        return;
    }
    auto plain = randomBytes(kEncryptSize + 8);
    std::vector<unsigned char> out(kEncryptSize + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int n = 0;
        EVP_EncryptInit_ex(ctx, des, nullptr, kKey, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, out.data(), &n, plain.data(), int(plain.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kEncryptSize));
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(des);
}
BENCHMARK(BM_OpensslDesEcb)->Unit(benchmark::kMillisecond);

void BM_Sha1Digest(benchmark::State& state) {
    auto data = randomBytes(kDigestSize);
    unsigned char digest[20];
    for (auto _ : state) {
        crypto::Sha1Digest sha1;
        sha1.update(data.data(), unsigned(data.size()));
        sha1.finalize();
        sha1.getDigest(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDigestSize));
}
BENCHMARK(BM_Sha1Digest)->Unit(benchmark::kMillisecond);

void BM_OpensslSha1(benchmark::State& state) {
    auto data = randomBytes(kDigestSize);
    unsigned char digest[20];
    unsigned int length = 0;
    for (auto _ : state) {
        if (!EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr)) {
            state.SkipWithError("EVP_Digest failed");
            break;
        }
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDigestSize));
}
BENCHMARK(BM_OpensslSha1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string config = "/tmp/harlune-bench-" + std::to_string(std::random_device{}()) + ".ini";
    if (FILE* f = std::fopen(config.c_str(), "w")) {
        std::fprintf(f, "[harlune]\ndesKeyText=%s\n", kKeyText);
        std::fclose(f);
    }
    setenv("HARLUNE_CONFIG", config.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(config.c_str());
    return 0;
}
