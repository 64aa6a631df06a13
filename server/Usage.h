#pragma once
#include <string>
namespace devserver {
std::string usage();
}
