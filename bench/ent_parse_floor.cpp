// The floor for ENT conversion: reads a file into memory and parses it in
// place with RapidXML, trimming whitespace, and does nothing else.
//
//   ent_parse_floor FILE
#include <rapidxml/rapidxml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* input = std::fopen(argv[1], "rb");
    if (input == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    std::fseek(input, 0, SEEK_END);
    const long size = std::ftell(input);
    std::fseek(input, 0, SEEK_SET);
    // Left uninitialised: the floor should not pay for zeroing the buffer.
    std::unique_ptr<char[]> text(new char[static_cast<std::size_t>(size) + 1]);
    const std::size_t count = std::fread(text.get(), 1, static_cast<std::size_t>(size), input);
    std::fclose(input);
    text[count] = '\0';

    rapidxml::xml_document<> document;
    try {
        document.parse<rapidxml::parse_trim_whitespace>(text.get());
    } catch (const rapidxml::parse_error& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    return document.first_node() != nullptr ? 0 : 1;
}
