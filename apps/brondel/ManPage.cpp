/*
 * Builds the manual page as one roff string: a title line, fixed prose, an entry for each visible
 * option the parser holds, then fixed closing sections. The options must already be registered on
 * the parser, since names, value types, descriptions and the version are read back from it.
 */
#include "ManPage.h"

#include <CLI/CLI.hpp>

namespace brondel {

namespace {
// Text as roff reads it: a backslash or a minus sign would otherwise be taken as markup,
// and a line starting with a dot or a quote as a request.
std::string Roff(const std::string& text) {
    // One pass over the input, so the backslashes added here are not escaped again: a\b-c becomes
    // a\eb\-c.
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // \& prints nothing but takes the first place on the line. Inserted before the loop, its own
    // backslash would have been escaped.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}
}  // namespace

std::string ManPage(const CLI::App& cli) {
    std::string page;
    page += ".TH BRONDEL 6 \"\" \"" + Roff(cli.version()) + "\" \"Games Manual\"\n";
    page += ".SH NAME\nbrondel \\- staged video and voice calls from a cast of characters\n";
    page += ".SH SYNOPSIS\n.B brondel\n[\\fIOPTIONS\\fR]\n";
    page +=
        ".SH DESCRIPTION\n"
        "A portrait phone app of staged video and voice calls, with a scripted chat, a guess game, "
        "alphabet clips and a letter wizard. Without options it opens its window (405 x 720, resizable); the mouse is "
        "the finger and Escape or Backspace the back key. With \\fB\\-\\-headless\\fR it runs on a virtual clock, "
        "driven by a scenario script.\n";
    page += ".SH OPTIONS\n";
    for (const CLI::Option* option : cli.get_options()) {
        // An empty group is how CLI11 keeps an option out of its help; --man-page is registered
        // that way.
        if (option->get_group().empty()) continue;  // hidden
        // .TP takes the next line as the tag and what follows as its indented text, so the name
        // line must come before the description.
        page += ".TP\n.B " + Roff(option->get_name(false, true));
        const std::string type = option->get_type_name();
        if (option->get_items_expected_max() > 0 && !type.empty()) page += " \\fI" + Roff(type) + "\\fR";
        page += "\n" + Roff(option->get_description()) + "\n";
    }
    // These paths are plain text: a change to DefaultDataFolder or DefaultClipFolder has to be
    // repeated here.
    page +=
        ".SH FILES\n"
        ".TP\n.I $XDG_DATA_HOME/brondel\n"
        "The data folder (default \\fI~/.local/share/brondel\\fR): settings (settings.sqlite3), reminders "
        "(notifications.json), recordings and the analytics log.\n"
        ".TP\n.I $XDG_CACHE_HOME/brondel\n"
        "Downloaded character clips (default \\fI~/.cache/brondel\\fR), which can be fetched again. With "
        "\\fB\\-\\-data\\-dir\\fR they stay in that folder too.\n"
        ".TP\n.I PREFIX/share/brondel\n"
        "The content pack: catalogues, string tables, pictures, clips and sounds.\n";
    page += ".SH SEE ALSO\nThe README and docs/automation.md of the source tree.\n";
    return page;
}

}  // namespace brondel
