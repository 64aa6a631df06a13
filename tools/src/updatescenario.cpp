// Lays out a signed channel for the development update server from a folder of data changes.
//
//   updatescenario --out ROOT --key KEYFILE [--in DIR] [--base URL]
//
// ROOT/<channel>/ is replaced by the scenario of DIR (tools/scenario/UpdateScenario.h describes
// the folder); without --in the channel is current: nothing to apply. Addresses inside the files
// begin with URL (http://127.0.0.1:7703 by default, the development deployment's update server).
// KEYFILE is a secret key file of signtool.
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/crypto/Signature.h"
#include "tools/scenario/UpdateScenario.h"

namespace {
int usage() {
    std::cerr << "usage: updatescenario --out ROOT --key KEYFILE [--in DIR] [--base URL]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    engine::setLogLevel(engine::LogLevel::Error);
    std::string in, out, keyFile, base = "http://127.0.0.1:7703";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (a == "--in")
            in = argv[++i];
        else if (a == "--out")
            out = argv[++i];
        else if (a == "--key")
            keyFile = argv[++i];
        else if (a == "--base")
            base = argv[++i];
        else
            return usage();
    }
    if (out.empty() || keyFile.empty())
        return usage();
    std::ifstream keyIn(keyFile);
    std::stringstream keyText;
    keyText << keyIn.rdbuf();
    const auto seed = engine::parseSecretSeed(keyText.str());
    if (!seed) {
        std::cerr << keyFile << ": not a secret key file (64 hex digits)\n";
        return 1;
    }
    std::string error;
    updatescenario::Scenario scenario;
    if (!in.empty()) {
        auto read = updatescenario::readScenarioFolder(in, &error);
        if (!read) {
            std::cerr << "updatescenario: " << error << "\n";
            return 1;
        }
        scenario = std::move(*read);
    }
    if (!updatescenario::writeScenario(scenario, out, base, *seed, &error)) {
        std::cerr << "updatescenario: " << error << "\n";
        return 1;
    }
    std::cout << out << "/" << scenario.channel << ": " << scenario.packages.size() << " package(s) from "
              << scenario.firstVersion << ", app " << scenario.appVersion << "\n";
    return 0;
}
