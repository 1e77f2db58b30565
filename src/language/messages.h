#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Every text a user reads goes through these: the English text is the message's id, and the chosen
// language's catalogue gives its translation. With English chosen (the default) each call gives back
// its own argument, so English output is exactly the text in the code.
//
// Marking: xgettext finds Tr, TrC, TrN and the no-op markers N_ and NC_ (for texts in tables that are
// built before a language is chosen: mark them with N_ and translate them where they are used, with Tr).
// A placeholder is a name in braces, "{point} is not given.", filled in by Format: a translator may move
// it but must keep it.

namespace tarvelo {

const char* Tr(const char* english);
const char* TrC(const char* context, const char* english);
// The form for the count n: singular or plural in English, the language's own forms elsewhere.
const char* TrN(const char* singular, const char* plural, std::uint64_t n);
const char* TrNC(const char* context, const char* singular, const char* plural, std::uint64_t n);

constexpr const char* N_(const char* english) { return english; }
constexpr const char* NC_(const char*, const char* english) { return english; }

struct TArg {
  std::string_view name;
  std::string value;
};
// The pattern with each {name} replaced by its argument's value. A placeholder without an argument,
// and any other brace, stays as it is.
std::string Format(std::string_view pattern, std::initializer_list<TArg> args);

// The language whose catalogue is in use: "en" for English, else the catalogue's code ("de", "pt_BR").
const std::string& CurrentLanguage();
// Chooses English.
void UseEnglish();
// Chooses the language from its compiled catalogue's bytes; false (and nothing changed) where they are
// not a catalogue. A catalogue once read stays in memory: texts it gave stay valid.
bool UseCatalogue(std::string_view code, std::string_view moBytes);

// Numbers as the chosen language writes them. The machine form (files, links, JSON numbers, the
// picture) is always the point; the language's decimal separator comes from its catalogue.
const char* DecimalSeparator();  // "." or ","
// A list separator that is not the decimal one: ", " or "; ", as in "(2,5; 3)".
const char* ListSeparator();
// A number's text written with the language's separator: each '.' becomes the separator.
std::string LocalNumber(std::string_view machine);
// A typed number's text in machine form: in a language that writes the decimal comma, its commas become
// points ("2,5" -> "2.5"); otherwise the text as it is.
std::string MachineNumber(std::string_view typed);

// A language code as the system or a browser writes it ("de_DE.UTF-8", "pt-BR", "fr_CA@euro") in the
// catalogues' form ("de_DE", "pt_BR", "fr_CA"); "C" and "POSIX" give "en".
std::string NormalLanguageCode(std::string_view code);

}  // namespace tarvelo
