/*
 * Turns script text into commands without running anything. ParseScript cuts the text into lines,
 * Tokenize splits a line into words, and ParseCommand picks a parser from kCommands by the first
 * word; that parser reads the rest through Arguments. One error string per line is shared by these
 * steps, and the first error ends the whole parse. Field and key names are checked here, while the
 * names of scene objects are kept as text.
 */
#include "app/script/script_parser.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

#include "app/script/exposed_fields.hpp"
#include "platform/engine/input/key_names.hpp"
#include "platform/settings/parse_number.hpp"

namespace app::script {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words and quoted texts; stops at a '#' that begins a word. `commandEnd` is
// where the command's text ends (before the comment).
bool Tokenize(std::string_view line, std::vector<std::string>& words, size_t& commandEnd, std::string& error) {
  size_t i = 0;
  // Stays at the full length unless a comment is met, so the caller can cut the line here in
  // either case.
  commandEnd = line.size();
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i == line.size()) return true;
    // Tested only where a word begins, so `a#b` stays one word and a '#' inside quotes is ordinary
    // text.
    if (line[i] == '#') {
      commandEnd = i;
      return true;
    }
    std::string word;
    if (line[i] == '"') {
      const size_t opened = i++;
      bool closed = false;
      while (i < line.size() && !closed) {
        const char c = line[i++];
        // A backslash escapes only a quote or another backslash. Before anything else it is kept,
        // so `\n` in a script stays two characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
        } else {
          word += c;
        }
      }
      if (!closed) {
        // `opened` counts from 0 and the message from 1: a quote that starts the line is at column
        // 1.
        error = "the quote opened at column " + std::to_string(opened + 1) + " is not closed";
        return false;
      }
      // Without this check `"a"b` would silently become two words.
      if (i < line.size() && !IsSpace(line[i])) {
        error = "a closing quote must be followed by a space, at column " + std::to_string(i + 1);
        return false;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) {
        if (line[i] == '"') {
          error = "a quote inside a word, at column " + std::to_string(i + 1) + " (quote the whole argument)";
          return false;
        }
        word += line[i++];
      }
    }
    // A quoted `""` arrives here as an empty word and still counts as an argument; Arguments::Name
    // is what turns it away where a name is needed.
    words.push_back(std::move(word));
  }
}

std::optional<bool> OnOff(std::string_view text) {
  if (text == "on" || text == "true") return true;
  if (text == "off" || text == "false") return false;
  return std::nullopt;
}

std::optional<Compare> Comparison(std::string_view text) {
  if (text == "=" || text == "==") return Compare::Equal;
  if (text == "!=") return Compare::NotEqual;
  if (text == "<") return Compare::Less;
  if (text == "<=") return Compare::LessOrEqual;
  if (text == ">") return Compare::Greater;
  if (text == ">=") return Compare::GreaterOrEqual;
  return std::nullopt;
}

// Reads one command's arguments in order; the first problem is kept and every later read fails.
class Arguments {
 public:
  // Keeps references, so both the words and the error string must outlive this object. There must
  // be at least one word, because command() reads the first without a check.
  Arguments(const std::vector<std::string>& words, std::string& error) : words_(words), error_(error) {}

  const std::string& command() const { return words_[0]; }
  bool ok() const { return error_.empty(); }
  bool more() const { return next_ < words_.size(); }
  // Call only after more() has returned true; the index is not checked.
  const std::string& peek() const { return words_[next_]; }

  // The cursor moves only on success. After a failure each read returns nothing, so a parser can
  // go on reading and test once at the end.
  std::optional<std::string> Text(const char* what) {
    if (!ok()) return std::nullopt;
    if (!more()) return Fail(command() + " needs " + what);
    return words_[next_++];
  }
  // A text that names something: not empty.
  std::optional<std::string> Name(const char* what) {
    auto text = Text(what);
    if (text && text->empty()) return Fail(command() + " needs " + what + ", not an empty text");
    return text;
  }
  std::optional<double> Real(const char* what, double min = -std::numeric_limits<double>::infinity(),
                             double max = std::numeric_limits<double>::infinity()) {
    auto text = Text(what);
    if (!text) return std::nullopt;
    const auto value = settings::ParseReal(*text);
    if (!value) return Fail(command() + ": '" + *text + "' is not a number (" + what + ")");
    // Both bounds are inclusive: throttle, read with 0 and 1, accepts exactly 0 and exactly 1.
    if (*value < min || *value > max)
      return Fail(command() + ": " + what + " must lie from " + Shown(min) + " to " + Shown(max) + ", not " +
                  *text);
    return value;
  }
  // The upper limit comes from parsing as `Int`, only the lower one from `min`. The hint "0 or
  // more" is added just when `min` is 0.
  template <class Int>
  std::optional<Int> Integer(const char* what, Int min = std::numeric_limits<Int>::min()) {
    auto text = Text(what);
    if (!text) return std::nullopt;
    const auto value = settings::ParseWhole<Int>(*text);
    if (!value || *value < min)
      return Fail(command() + ": '" + *text + "' is not " + what + " (a whole number" +
                  (min == 0 ? std::string(", 0 or more)") : std::string(")")));
    return value;
  }
  std::optional<bool> Switch(const char* what) {
    auto text = Text(what);
    if (!text) return std::nullopt;
    const auto value = OnOff(*text);
    if (!value) return Fail(command() + ": " + what + " is on or off, not '" + *text + "'");
    return value;
  }
  // `numbers` says whether the values compared have an order; without it the four ordering
  // operators are refused.
  std::optional<Compare> Operator(bool numbers) {
    auto text = Text("a comparison (= != < <= > >=)");
    if (!text) return std::nullopt;
    const auto op = Comparison(*text);
    if (!op) return Fail(command() + ": '" + *text + "' is not a comparison (= != < <= > >=)");
    if (!numbers && *op != Compare::Equal && *op != Compare::NotEqual)
      return Fail(command() + ": only = and != compare texts and on/off values, not " + *text);
    return op;
  }
  // Nothing may follow the last argument.
  bool End() {
    // Also returns false for a failure recorded earlier, so this one call tells whether the whole
    // command was read.
    if (ok() && more()) Fail(command() + ": unexpected '" + words_[next_] + "' after the last argument");
    return ok();
  }
  // Returns nullopt so that a parser of any optional type can write `return Fail(...)`. A later
  // reason never replaces the first.
  std::nullopt_t Fail(std::string reason) {
    if (ok()) error_ = std::move(reason);
    return std::nullopt;
  }

 private:
  // Stream formatting gives "1" where std::to_string would give "1.000000".
  static std::string Shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }

  const std::vector<std::string>& words_;
  std::string& error_;
  // Starts at 1 because word 0 is the command itself.
  size_t next_ = 1;
};

std::optional<StoredType> StoredKind(std::string_view word) {
  if (word == "int") return StoredType::Int;
  if (word == "float") return StoredType::Float;
  if (word == "string") return StoredType::String;
  if (word == "bool") return StoredType::Bool;
  return std::nullopt;
}

// A value of the stored kind: int32, float, any text, on/off.
std::optional<Value> StoredValue(Arguments& args, StoredType type) {
  switch (type) {
    case StoredType::Int:
      // A double holds every int32 exactly, so nothing is lost in the Value's single number type.
      if (auto v = args.Integer<int32_t>("an int32")) return Value(double(*v));
      return std::nullopt;
    case StoredType::Float:
      // The limits keep the number within a float's range although it is carried as a double: 1e39
      // is refused here.
      if (auto v = args.Real("a number", -std::numeric_limits<float>::max(), std::numeric_limits<float>::max()))
        return Value(*v);
      return std::nullopt;
    case StoredType::String:
      if (auto v = args.Text("a text")) return Value(*v);
      return std::nullopt;
    case StoredType::Bool:
      if (auto v = args.Switch("the value")) return Value(*v);
      return std::nullopt;
  }
  return std::nullopt;
}

// Reads pairs of a control and its value until `for`, as in `drive throttle 1 steer -0.5 for 2`.
// Controls left out keep the defaults of DriverInputs, and a control given twice takes the later
// value.
std::optional<Action> ParseDrive(Arguments& args) {
  Drive drive;
  // The ok() test ends the loop after a bad value or control; without it the next Text would
  // return nothing and be dereferenced.
  while (args.ok() && args.more() && args.peek() != "for") {
    const std::string control = *args.Text("a control");
    if (control == "throttle") {
      if (auto v = args.Real("throttle", 0, 1)) drive.inputs.throttle = static_cast<float>(*v);
    } else if (control == "brake") {
      if (auto v = args.Real("brake", 0, 1)) drive.inputs.brake = static_cast<float>(*v);
    } else if (control == "steer") {
      if (auto v = args.Real("steer", -1, 1)) drive.inputs.steer = static_cast<float>(*v);
    } else if (control == "handbrake") {
      if (auto v = args.Real("handbrake", 0, 1)) drive.inputs.handbrake = static_cast<float>(*v);
    } else if (control == "nitro") {
      if (auto v = args.Switch("nitro")) drive.inputs.nitro = *v;
    } else {
      args.Fail("drive: '" + control + "' is not a control (throttle, brake, steer, handbrake, nitro)");
    }
  }
  // If nothing has failed and words remain, the loop stopped at `for`, which the next read
  // consumes.
  if (args.ok() && !args.more()) return args.Fail("drive needs 'for SECONDS' at the end");
  args.Text("for");
  if (auto seconds = args.Real("seconds", 0)) drive.seconds = *seconds;
  if (!args.End()) return std::nullopt;
  return drive;
}

// The kind has to come first, since it decides how the value is read: `set int KEY 5` or `set bool
// KEY on`.
std::optional<Action> ParseSet(Arguments& args) {
  const auto kind = args.Text("a kind (int, float, string or bool)");
  if (!kind) return std::nullopt;
  const auto type = StoredKind(*kind);
  if (!type) return args.Fail("set: '" + *kind + "' is not a kind of stored value (int, float, string, bool)");
  SetStored set{*type, {}, {}};
  if (auto key = args.Name("a key")) set.key = *key;
  if (auto value = StoredValue(args, *type)) set.value = *value;
  // Failures of the key or value were not acted on above; this is where they stop a half-filled
  // command from being returned.
  if (!args.End()) return std::nullopt;
  return set;
}

// expect field FIELD [of OBJECT] OP VALUE
std::optional<Action> ParseExpectField(Arguments& args) {
  const auto name = args.Text("a field (Component.field)");
  if (!name) return std::nullopt;
  // Looked up while parsing, so a misspelt field fails before any command runs, and the field's
  // kind can choose the operators and the type of value allowed.
  const ExposedField* field = FindExposedField(*name);
  if (!field) return args.Fail("expect field: no field '" + *name + "'; the fields are " + ExposedFieldNames());
  ExpectField expect{*name, {}, {}, {}};
  if (args.more() && args.peek() == "of") {
    args.Text("of");
    // Refused here because a field not read on a car must be given a null car.
    if (!field->onCar) return args.Fail("expect field: " + *name + " is not read on a car, so it takes no 'of'");
    if (auto car = args.Name("the object of a car")) expect.of = *car;
  }
  if (auto op = args.Operator(field->kind == FieldKind::Number)) expect.op = *op;
  // `wanted` takes the alternative that matches the field's kind: bool, string or double.
  switch (field->kind) {
    case FieldKind::OnOff:
      if (auto v = args.Switch("the value")) expect.wanted = *v;
      break;
    case FieldKind::Text:
      if (auto v = args.Text("the text")) expect.wanted = *v;
      break;
    case FieldKind::Number:
      if (auto v = args.Real("the value")) expect.wanted = *v;
      break;
  }
  if (!args.End()) return std::nullopt;
  return expect;
}

// Dispatches on the word after the command, with the kinds of stored value tried last. Each result
// is one of the alternatives of Expectation, which ParseWaitUntil relies on; a new check must be
// added to that variant too.
std::optional<Action> ParseExpect(Arguments& args) {
  const auto what =
      args.Text("what to check (field, text, active, inactive, focus, entries, or int/float/string/bool)");
  if (!what) return std::nullopt;
  if (*what == "active" || *what == "inactive") {
    ExpectActive expect{{}, *what == "active"};
    if (auto target = args.Name("an object")) expect.target = *target;
    if (!args.End()) return std::nullopt;
    return expect;
  }
  if (*what == "focus") {
    ExpectFocus expect;
    if (auto target = args.Name("a control")) expect.target = *target;
    if (!args.End()) return std::nullopt;
    return expect;
  }
  if (*what == "text") {
    ExpectText expect;
    if (auto target = args.Name("a label")) expect.target = *target;
    if (auto op = args.Operator(false)) expect.op = *op;
    if (auto wanted = args.Text("the text")) expect.wanted = *wanted;
    if (!args.End()) return std::nullopt;
    return expect;
  }
  if (*what == "entries") {
    ExpectEntries expect;
    if (auto target = args.Name("a drop-down")) expect.target = *target;
    // The entries take up all the remaining words, so there may be none: `wanted` is then an empty
    // list.
    if (auto op = args.Operator(false)) expect.op = *op;
    while (args.ok() && args.more()) expect.wanted.push_back(*args.Text("an entry"));
    if (!args.End()) return std::nullopt;
    return expect;
  }
  if (*what == "field") return ParseExpectField(args);
  const auto type = StoredKind(*what);
  if (!type)
    return args.Fail("expect: '" + *what + "' is not something to check (field, text, active, inactive, focus, entries, "
                     "int, float, string, bool)");
  ExpectStored expect{*type, {}, {}, {}};
  if (auto key = args.Name("a key")) expect.key = *key;
  // Stored ints and floats have an order; strings and bools allow only = and !=.
  if (auto op = args.Operator(*type == StoredType::Int || *type == StoredType::Float)) expect.op = *op;
  if (auto wanted = StoredValue(args, *type)) expect.wanted = *wanted;
  if (!args.End()) return std::nullopt;
  return expect;
}

// What a command made, once nothing follows its last argument.
std::optional<Action> Finish(Arguments& args, std::optional<Action> action) {
  // Must run after the arguments were read. It also drops an action assembled from a failed read,
  // since End reports that failure as well.
  if (!args.End()) return std::nullopt;
  return action;
}

// The action made of its arguments once every one of them was read (they are read in order into
// locals first: a function's arguments are evaluated in no fixed order).
template <class A, class... Parts>
std::optional<Action> Made(const std::optional<Parts>&... parts) {
  // One missing part is enough to give up; its reason is already in the shared error.
  if ((!parts || ...)) return std::nullopt;
  // Parentheses rather than braces, because Slide narrows a double to a float and brace
  // initialisation would reject that.
  return A(*parts...);
}

std::optional<Action> ParseLoad(Arguments& args) {
  // The read is an argument of Finish and so completes before Finish looks for leftover words. The
  // other one-line parsers depend on the same order.
  return Finish(args, Made<Load>(args.Integer<int>("a build index", 0)));
}

// wait up to SECONDS for EXPECTATION: any expect command's arguments.
std::optional<Action> ParseWaitUntil(Arguments& args) {
  // Consumes the `up` that ParseWait only peeked at. A full line reads `wait up to 5 for text
  // LABEL = Ready`, with no `expect` after `for`.
  args.Text("up");
  if (args.ok() && args.more() && args.peek() != "to") return args.Fail("wait up needs 'to SECONDS for ...'");
  args.Text("to");
  WaitUntil wait;
  if (auto seconds = args.Real("seconds", 0)) wait.seconds = *seconds;
  if (args.ok() && (!args.more() || args.peek() != "for"))
    return args.Fail("wait up to SECONDS needs 'for' and what to wait for, as expect takes it");
  args.Text("for");
  // ParseExpect reads to the end of the line and calls End itself, so no Finish is needed here.
  std::optional<Action> expectation = ParseExpect(args);
  if (!expectation) return std::nullopt;
  std::visit(
      [&wait](auto& expect) {
        // The visitor is compiled for every alternative of Action, and most cannot become an
        // Expectation; the compile-time test leaves those branches empty.
        if constexpr (std::is_constructible_v<Expectation, decltype(expect)>) wait.expectation = std::move(expect);
      },
      *expectation);
  return wait;
}

std::optional<Action> ParseWait(Arguments& args) {
  if (args.more() && args.peek() == "up") return ParseWaitUntil(args);
  std::optional<Action> action;
  // Kept as text until the next word is seen, since that decides the unit: `wait 10 frames` needs
  // a whole number, while `wait 1.5` means seconds.
  const auto amount = args.Text("seconds, or a number of frames");
  if (amount && args.more() && (args.peek() == "frames" || args.peek() == "frame")) {
    // Steps over the unit in either spelling; the string passed is only wording for an error.
    args.Text("frames");
    const auto frames = settings::ParseWhole<int64_t>(*amount);
    if (!frames || *frames < 0) return args.Fail("wait: '" + *amount + "' is not a number of frames (0 or more)");
    action = WaitFrames{*frames};
  } else if (amount) {
    const auto seconds = settings::ParseReal(*amount);
    if (!seconds || *seconds < 0) return args.Fail("wait: '" + *amount + "' is not a number of seconds (0 or more)");
    action = WaitSeconds{*seconds};
  }
  // Seconds take no unit word, so `wait 5 seconds` fails here on the unexpected 'seconds'.
  return Finish(args, action);
}

std::optional<Action> ParseClick(Arguments& args) { return Finish(args, Made<Click>(args.Name("a control"))); }

std::optional<Action> ParseToggle(Arguments& args) {
  const auto target = args.Name("a toggle");
  const auto on = args.Switch("the state");
  return Finish(args, Made<SetToggle>(target, on));
}

std::optional<Action> ParseSlide(Arguments& args) {
  const auto target = args.Name("a slider");
  // Limited to what a float can hold, because Slide stores one.
  const auto value = args.Real("the value", -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  return Finish(args, Made<Slide>(target, value));
}

std::optional<Action> ParseType(Arguments& args) {
  const auto target = args.Name("an input field");
  // Text rather than Name, so `""` is accepted as the text to type.
  const auto text = args.Text("the text");
  return Finish(args, Made<TypeText>(target, text));
}

std::optional<Action> ParseChoose(Arguments& args) {
  const auto target = args.Name("a drop-down");
  const auto entry = args.Text("the entry");
  return Finish(args, Made<Choose>(target, entry));
}

std::optional<Action> ParsePress(Arguments& args) { return Finish(args, Made<Press>(args.Name("an input button"))); }

std::optional<Action> ParseKey(Arguments& args) {
  const auto name = args.Name("a key");
  if (!name) return std::nullopt;
  // Keys are resolved to codes at parse time, unlike the input buttons of press and hold, which
  // stay names.
  const std::optional<engine::KeyCode> key = engine::KeyNamed(*name);
  if (!key)
    return args.Fail("key: no key named '" + *name +
                     "'; keys go by their names: A to Z, Alpha0 to Alpha9, UpArrow, DownArrow, LeftArrow, "
                     "RightArrow, Return, Escape, Space, Tab, Backspace, LeftShift, F1 to F12, ...");
  return Finish(args, TapKey{*key});
}

std::optional<Action> ParseHold(Arguments& args) {
  Hold hold;
  if (auto button = args.Name("an input button")) {
    // A leading '-' selects the negative key and is cut off: `-Horizontal` becomes `Horizontal`
    // with `negative` set. A lone `-` is kept as a button's name.
    hold.negative = button->size() > 1 && button->front() == '-';
    hold.button = hold.negative ? button->substr(1) : *button;
  }
  if (args.ok() && (!args.more() || args.peek() != "for")) return args.Fail("hold needs 'for SECONDS' after the button");
  args.Text("for");
  if (auto seconds = args.Real("seconds", 0)) hold.seconds = *seconds;
  if (!args.End()) return std::nullopt;
  return hold;
}

std::optional<Action> ParseAutopilot(Arguments& args) {
  return Finish(args, Made<SetAutopilot>(args.Switch("autopilot")));
}

std::optional<Action> ParseScreenshot(Arguments& args) {
  return Finish(args, Made<Screenshot>(args.Name("a file path")));
}

std::optional<Action> ParseDump(Arguments& args) {
  Dump dump;
  // With no argument the path stays absent, meaning stdout. A rejected empty path leaves it absent
  // too, but Finish then discards the action.
  if (args.more()) dump.path = args.Name("a file path");
  return Finish(args, dump);
}

std::optional<Action> ParseQuit(Arguments& args) { return Finish(args, Quit{}); }

// A row of the table below, not the Command of script.hpp. Past the end of this unnamed namespace
// the bare name is ambiguous, so ParseScript fills its list with braces and never names the type.
struct Command {
  std::string_view name;
  std::optional<Action> (*parse)(Arguments& args);
};

// Every command a script may use, in the order docs/scripting.md lists them.
constexpr Command kCommands[] = {
    {"load", ParseLoad},         {"wait", ParseWait},     {"click", ParseClick},
    {"toggle", ParseToggle},     {"slide", ParseSlide},   {"type", ParseType},
    {"choose", ParseChoose},     {"press", ParsePress},   {"key", ParseKey},
    {"hold", ParseHold},
    {"drive", ParseDrive},
    {"autopilot", ParseAutopilot}, {"set", ParseSet},     {"expect", ParseExpect},
    {"screenshot", ParseScreenshot}, {"dump", ParseDump}, {"quit", ParseQuit},
};

// Names must match exactly, case included. A new command needs only its parser and a table row to
// be found, and it then appears in the unknown-command message as well.
std::optional<Action> ParseCommand(Arguments& args) {
  const std::string& name = args.command();
  for (const Command& command : kCommands)
    if (command.name == name) return command.parse(args);
  std::vector<std::string_view> names;
  for (const Command& command : kCommands) names.push_back(command.name);
  return args.Fail(fmt::format("unknown command '{}'; the commands are {}", name, fmt::join(names, ", ")));
}

}  // namespace

ParseResult ParseScript(std::string_view text, std::string file) {
  ParseResult result;
  result.script.file = std::move(file);
  int number = 0;
  // `<=` lets an empty text or a final newline give one last empty line, which adds no command.
  // For "a\nb" `start` goes 0, 2, 4 and the loop ends, as 4 is past the size of 3.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before the line is examined, so blank and comment lines keep the numbers in step
    // with the file.
    ++number;
    // Drops the carriage return of a CRLF ending, which IsSpace does not count as space and which
    // would otherwise stick to the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::vector<std::string> words;
    size_t commandEnd = 0;
    std::string error;
    // A blank or comment-only line yields no words and no error, and is skipped.
    if (Tokenize(line, words, commandEnd, error) && !words.empty()) {
      Arguments args(words, error);
      if (std::optional<Action> action = ParseCommand(args); action && error.empty()) {
        // The text kept for messages is the line as typed, quotes included, less its comment and
        // outer spaces.
        std::string_view shown = line.substr(0, commandEnd);
        while (!shown.empty() && IsSpace(shown.front())) shown.remove_prefix(1);
        while (!shown.empty() && IsSpace(shown.back())) shown.remove_suffix(1);
        result.script.commands.push_back({number, std::string(shown), std::move(*action)});
      }
    }
    if (!error.empty()) {
      // The commands of earlier lines remain in the result, so a caller must look at `error`
      // before using the script.
      result.error = ParseError{number, std::move(error)};
      return result;
    }
  }
  return result;
}

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code overloads report trouble through `ec` instead of throwing. This test also keeps
  // a directory from being opened as a script.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + ": " + (std::filesystem::exists(path, ec) ? "is not a file" : "no such script file");
    return std::nullopt;
  }
  // Binary mode leaves line endings untouched; ParseScript deals with them.
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Checked after reading, so that it covers both a file that did not open and a read that broke
  // off midway.
  if (!in.is_open() || in.bad()) {
    error = path + ": cannot read the script file";
    return std::nullopt;
  }
  ParseResult parsed = ParseScript(text, path);
  if (parsed.error) {
    // Gives `path:line: reason`, with lines counted from 1.
    error = path + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->reason;
    return std::nullopt;
  }
  // The move must be written out: returning a member of a local object would otherwise copy the
  // whole script.
  return std::move(parsed.script);
}

}  // namespace app::script
