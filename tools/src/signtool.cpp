// Makes Ed25519 key pairs and signs files in the form the client checks: NAME.sig beside NAME,
// the 64 raw signature bytes. Keys are hex text files (engine/crypto/FORMAT.md).
//
//   signtool keygen KEYFILE          writes KEYFILE (secret seed) and KEYFILE.pub, prints the public key
//   signtool pubkey KEYFILE          prints the public key of a secret key file
//   signtool sign KEYFILE FILE...    writes FILE.sig for each FILE
//   signtool verify PUBLIC FILE...   PUBLIC is the hex key or a .pub file; exit status 1 on any failure
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/crypto/Signature.h"

namespace {

int usage() {
    std::cerr << "usage: signtool keygen KEYFILE | pubkey KEYFILE | sign KEYFILE FILE... | verify PUBLIC FILE...\n";
    return 2;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeText(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream out(path, std::ios::trunc);
    out << text << "\n";
    out.close();
    ::chmod(path.c_str(), mode);
    return static_cast<bool>(out);
}

std::optional<engine::SecretSeed> loadSeed(const std::string& path) {
    auto seed = engine::parseSecretSeed(readText(path));
    if (!seed)
        std::cerr << path << ": not a secret key file (64 hex digits)\n";
    return seed;
}

} // namespace

int main(int argc, char** argv) {
    engine::setLogLevel(engine::LogLevel::Error);
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command == "keygen" && argc == 3) {
        const std::string keyFile = argv[2];
        if (std::filesystem::exists(keyFile)) {
            std::cerr << keyFile << " exists; not overwritten\n";
            return 1;
        }
        const auto pair = engine::makeKeyPair();
        const std::string pub = engine::toHex(pair.publicKey);
        if (!writeText(keyFile, engine::toHex(pair.seed), 0600) || !writeText(keyFile + ".pub", pub, 0644)) {
            std::cerr << "cannot write " << keyFile << "\n";
            return 1;
        }
        std::cout << pub << "\n";
        return 0;
    }
    if (command == "pubkey" && argc == 3) {
        auto seed = loadSeed(argv[2]);
        if (!seed)
            return 1;
        std::cout << engine::toHex(engine::keyPairFromSeed(*seed).publicKey) << "\n";
        return 0;
    }
    if (command == "sign" && argc >= 4) {
        auto seed = loadSeed(argv[2]);
        if (!seed)
            return 1;
        for (int i = 3; i < argc; ++i) {
            std::string error;
            if (!engine::signFile(argv[i], *seed, &error)) {
                std::cerr << error << "\n";
                return 1;
            }
        }
        return 0;
    }
    if (command == "verify" && argc >= 4) {
        std::string key = argv[2];
        if (!engine::parsePublicKey(key))
            key = readText(key);
        int status = 0;
        for (int i = 3; i < argc; ++i) {
            const auto result = engine::verifyFileSignature(argv[i], key);
            std::cout << argv[i] << ": " << engine::signatureCheckName(result) << "\n";
            if (result != engine::SignatureCheck::Valid)
                status = 1;
        }
        return status;
    }
    return usage();
}
