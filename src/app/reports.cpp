/*
 * Builds the messages about an input and writes them to standard error, with printError as the
 * single way out. Names of files, classes and keys go through printableName before they enter a
 * message. Conversions run their reading inside readReported, which turns the exceptions it
 * handles into one printed message and a false result, so that a caller has only that result to
 * test.
 */
#include "app/reports.h"

#include <cinttypes>

#include "core/input.h"
#include "core/messages.h"
#include "core/syntax_error.h"
#include "fgd/fgd_writer.h"

namespace quarlin {

namespace {

void printReadError(const StreamNames& names, const InputError& error) {
    if (names.hasInputName)
        printError(formatText(translate("Could not read file %s: %s\n").c_str(),
                              printableName(names.inputName).c_str(), error.what()));
    else
        printError(
            formatText(translate("Could not read standard input: %s\n").c_str(), error.what()));
}

}  // namespace

void printError(const std::string& message) {
    // Written with fputs, not as a format, so percent signs in a finished message come out
    // unchanged. The flush sends it out before the program goes on, even where stderr is buffered.
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
}

std::string placeText(const StreamNames& names, std::uint64_t line, std::uint64_t column) {
    if (names.hasInputName)
        return formatText("%s:%" PRIu64 ":%" PRIu64, printableName(names.inputName).c_str(), line,
                          column);
    // Standard input has no name to show, so the place is just "12:5" where a named file gives
    // "list.def:12:5".
    return formatText("%" PRIu64 ":%" PRIu64, line, column);
}

std::string inputPlace(const StreamNames& names) {
    return names.hasInputName ? printableName(names.inputName) : translate("standard input");
}

std::string warningText(const StreamNames& names, std::uint64_t line, std::uint64_t column,
                        const std::string& message) {
    return formatText(translate("%s: warning: %s\n").c_str(),
                      placeText(names, line, column).c_str(), message.c_str());
}

void printWarning(const StreamNames& names, std::uint64_t line, std::uint64_t column,
                  const std::string& message) {
    printError(warningText(names, line, column, message));
}

void warnSkippedName(const std::string& place, const EntityClass& entityClass,
                     const EntityKey* key) {
    printError(skippedNameWarning(place, entityClass, key));
}

std::string skippedNameWarning(const std::string& place, const EntityClass& entityClass,
                               const EntityKey* key) {
    const std::string className = printableName(entityClass.name);
    // A null key means that the class itself was skipped; otherwise only that key was, and the
    // class is named to help find it.
    const std::string message =
        key != nullptr
            ? formatText(
                  translate("Key name \"%s\" is not portable; key skipped in class %s").c_str(),
                  printableName(key->key).c_str(), className.c_str())
            : formatText(translate("Class name \"%s\" is not portable; class skipped").c_str(),
                         className.c_str());
    return formatText(translate("%s: warning: %s\n").c_str(), place.c_str(), message.c_str());
}

void warnReplacedCharacters(const StreamNames& names, const PortableStrings& strings) {
    // The local has the type that %lu expects, and the same number picks the singular or plural
    // text.
    const unsigned long count = strings.replacedCharacters;
    if (count == 0) return;
    const std::string message =
        formatText(translatePlural("%lu character holds a byte that Windows-1252 leaves undefined; "
                                   "written as \"?\"",
                                   "%lu characters hold a byte that Windows-1252 leaves undefined; "
                                   "written as \"?\"",
                                   count)
                       .c_str(),
                   count);
    printError(formatText(translate("%s: warning: %s\n").c_str(), inputPlace(names).c_str(),
                          message.c_str()));
}

// The inner try tidies up and rethrows; the outer one reports. They are nested because a handler's
// rethrow is not caught by the other handlers of its own try. After an InputError the rest is not
// skipped, as reading has already failed. After other exceptions it is skipped before the message
// is printed, unless input is null and there is no stream to skip.
bool readReported(const StreamNames& names, std::FILE* input, const std::function<void()>& read) {
    try {
        try {
            read();
        } catch (const InputError&) {
            throw;
        } catch (...) {
            if (input != nullptr) skipRestOfInput(input);
            throw;
        }
        return true;
    } catch (const InputError& error) {
        printReadError(names, error);
    } catch (const SyntaxError& error) {
        // A DEF or ENT syntax error, at its place in the input.
        if (names.hasInputName)
            printError(formatText(translate("%s:%" PRIu64 ":%" PRIu64 ": error: %s\n").c_str(),
                                  printableName(names.inputName).c_str(), error.line(),
                                  error.column(), error.what()));
        else
            printError(formatText(translate("%" PRIu64 ":%" PRIu64 ": error: %s\n").c_str(),
                                  error.line(), error.column(), error.what()));
    } catch (const std::exception& error) {
        // Handlers are tried in order, so this general one stands last to leave the first two
        // their own wording. An exception of a type outside all three passes on to the caller.
        printError(formatText(translate("Error: %s\n").c_str(), error.what()));
    }
    return false;
}

}  // namespace quarlin
