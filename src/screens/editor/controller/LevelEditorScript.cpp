/*
 * Drives the editor from lines of text, one command a line. RunScript reads the first word, parses
 * the arguments that command needs and calls the same methods the editor's own controls use, or
 * passes an edit to Edit. A line that can't be understood throws through Malformed, while an edit
 * the level refuses is only logged by Edit and the script goes on. The helpers turn words into
 * piece codes, kinds, directions and numbers, and commands such as show, list and rows write state
 * to the log.
 */
#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "data/LevelResults.h"
#include "screens/editor/controller/LevelEditor.h"

namespace {

// One piece word with the code SetPiece takes; the codes match those PressSquare uses.
struct Named {
    const char* name;
    char code;
};
constexpr Named kPieces[] = {{"king", 'k'},  {"bishop", 'b'}, {"knight", 'n'},
                             {"queen", 'q'}, {"rook", 'r'},   {"pawn", 'p'}};

// Takes the full word or its single letter, so "knight" and "n" both give 'n'. Case counts: "N"
// gives 0, the answer for an unknown word. The goal is not a piece here and also gives 0.
char PieceCode(const std::string& word) {
    for (const Named& p : kPieces)
        if (word == p.name || (word.size() == 1 && word[0] == p.code)) return p.code;
    return 0;
}

std::optional<PieceType::PieceList> KindFromWord(const std::string& word) {
    if (word == "any" || word == "Any") return PieceType::PieceList::Any;
    // The names ToText gives are tried before the piece words, so a kind copied from the log or
    // from show reads back as the same kind.
    for (int k = 0; k <= static_cast<int>(PieceType::PieceList::Any); ++k) {
        const auto kind = static_cast<PieceType::PieceList>(k);
        if (word == ToText(kind)) return kind;
    }
    return PieceType::FromCode(PieceCode(word));
}

std::optional<MovableDirection> DirectionFromWord(const std::string& word) {
    // The loop relies on DownRight being the last direction; one added after it would not be
    // found. A word matches as ToText writes it or all in lower case, and no other mix of
    // capitals.
    for (int d = 0; d <= static_cast<int>(MovableDirection::DownRight); ++d) {
        const auto direction = static_cast<MovableDirection>(d);
        std::string name = ToText(direction);
        std::string lower = name;
        // The character goes through unsigned char because std::tolower is undefined for negative
        // values other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == name || word == lower) return direction;
    }
    return std::nullopt;
}

// Quotes the whole line in the error. Being noreturn, it lets callers carry on below as if the
// value were good, without a return of their own.
[[noreturn]] void Malformed(const std::string& line, const std::string& why) {
    throw std::runtime_error("edit " + line + ": " + why);
}

int Whole(std::istringstream& in, const std::string& line, const char* what) {
    // Read wide and checked before the cast, so a huge number is refused rather than cut down to
    // an int. The range only catches nonsense: -1 passes, and whether such a square or size is
    // allowed is left to the edit. From "12x" this takes 12 and leaves "x" for done() to refuse.
    long long v = 0;
    if (!(in >> v) || v < -1000 || v > 1000) Malformed(line, std::string("expected ") + what);
    return static_cast<int>(v);
}

std::string Rest(std::istringstream& in) {
    // Takes what is left of the line, for names and codes that may hold spaces: after "save", "
    // My level" gives "My level". Only leading spaces and tabs are dropped, and a blank rest gives
    // an empty string.
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : rest.substr(first);
}

std::string BoardText(const EditableLevel& level) {
    std::string board = level.ToLevel(0).board;
    // Rows are joined with '/' so that the board fits on one log line: "ab", "cd" becomes "ab/cd".
    std::replace(board.begin(), board.end(), '\n', '/');
    return board;
}

}  // namespace

// ---- Script ----

void LevelEditor::RunScript(const std::string& line) {
    std::istringstream in(line);
    std::string op;
    if (!(in >> op)) Malformed(line, "expected an editor command");
    auto square = [&] {
        const int x = Whole(in, line, "x");
        const int y = Whole(in, line, "y");
        return EditSquare{x, y};
    };
    // Called before a command acts, so a line with words left over throws before it has changed
    // anything. Spaces at the end are no error.
    auto done = [&] {
        std::string extra;
        if (in >> extra) Malformed(line, "unexpected '" + extra + "'");
    };
    if (op == "new") {
        int w = 4, h = 4;
        // "new" alone makes a 4x4 level and "new 6 5" a 6x5 one. A width without a height is
        // malformed.
        if (in >> w) h = Whole(in, line, "a height");
        done();
        OpenNew(w, h, true);
    } else if (op == "open") {
        const int id = Whole(in, line, "a level id");
        done();
        OpenSaved(id);
    } else if (op == "tile") {
        const EditSquare s = square();
        std::string what;
        in >> what;
        if (what != "plain" && what != "hole") Malformed(line, "expected plain or hole");
        done();
        const bool hole = what == "hole";
        Edit("tile " + SquareText(s) + " " + what,
             [s, hole](EditableLevel& l) { return l.SetTile(s, hole); });
        Changed();
    } else if (op == "piece") {
        const EditSquare s = square();
        std::string kind;
        in >> kind;
        done();
        // The goal is placed by SetGoal, not SetPiece, and PieceCode doesn't know the word, so it
        // must be caught before the lookup.
        if (kind == "goal") {
            Edit("goal " + SquareText(s), [s](EditableLevel& l) { return l.SetGoal(s); });
        } else {
            const char code = PieceCode(kind);
            if (code == 0)
                Malformed(line, "expected king, bishop, knight, queen, rook, pawn or goal");
            Edit("piece " + SquareText(s) + " " + kind,
                 [s, code](EditableLevel& l) { return l.SetPiece(s, code); });
        }
        Changed();
    } else if (op == "goal") {
        const EditSquare s = square();
        done();
        Edit("goal " + SquareText(s), [s](EditableLevel& l) { return l.SetGoal(s); });
        Changed();
    } else if (op == "size") {
        const int w = Whole(in, line, "a width");
        const int h = Whole(in, line, "a height");
        done();
        Edit("size " + std::to_string(w) + "x" + std::to_string(h),
             [w, h](EditableLevel& l) { return l.Resize(w, h); });
        Changed();
    } else if (op == "trigger") {
        // trigger X Y KIND DIRECTION STEPS [BLOCK], or trigger X Y none
        const EditSquare s = square();
        std::string kindWord;
        in >> kindWord;
        // Tested before KindFromWord, since "none" is no kind but asks for the trigger to be
        // removed.
        if (kindWord == "none") {
            done();
            Edit("trigger " + SquareText(s) + " none",
                 [s](EditableLevel& l) { return l.RemoveTrigger(s); });
        } else {
            const auto kind = KindFromWord(kindWord);
            if (!kind) Malformed(line, "unknown piece kind '" + kindWord + "'");
            std::string directionWord;
            in >> directionWord;
            const auto direction = DirectionFromWord(directionWord);
            if (!direction) Malformed(line, "unknown direction '" + directionWord + "'");
            const int steps = Whole(in, line, "steps");
            // The block index is optional and 0, the first block, when left out. The log adds it
            // only when it isn't 0, so the usual line reads like the one a press writes.
            int block = 0;
            if (!(in >> block)) block = 0;
            done();
            if (Edit("trigger " + SquareText(s) + " " + ToText(*kind) + " " + ToText(*direction) +
                         " " + std::to_string(steps) + (block ? " " + std::to_string(block) : ""),
                     [=](EditableLevel& l) {
                         // The optionals are captured by value and were both checked above, so
                         // reading them here is valid.
                         return l.SetTrigger(s, *kind, *direction, steps, block);
                     }))
                selectedTrigger_ = s;
        }
        Changed();
    } else if (op == "block") {
        // block X Y TX TY [BLOCK]: the tile (TX, TY) into or out of trigger (X, Y)'s block
        const EditSquare t = square();
        // The trigger's square comes first on the line and the tile's second, the same order as in
        // the logged text.
        const EditSquare s = square();
        int block = 0;
        if (!(in >> block)) block = 0;
        done();
        Edit("block " + SquareText(t) + " " + SquareText(s),
             [=](EditableLevel& l) { return l.ToggleBlockTile(t, block, s); });
        Changed();
    } else if (op == "undo") {
        done();
        Undo();
    } else if (op == "redo") {
        done();
        Redo();
    } else if (op == "check") {
        done();
        Check();
    } else if (op == "save") {
        // The rest of the line is the name, spaces and all, so there are no leftover words for
        // done() to check. An empty name is passed on to Save.
        Save(Rest(in));
    } else if (op == "code") {
        done();
        CopyCode();
    } else if (op == "paste") {
        const std::string text = Rest(in);
        if (text.empty())
            PasteCode();
        else
            PasteCode(text);
    } else if (op == "play") {
        int id = 0;
        // With a number this plays that level from My levels; without one it play-tests the level
        // in the editor.
        if (in >> id) {
            done();
            PlaySaved(id);
        } else {
            PlayTest();
        }
    } else if (op == "solution") {
        done();
        ShowSolution();
    } else if (op == "back") {
        done();
        BackToEditor();
    } else if (op == "mine") {
        done();
        OpenMine();
    } else if (op == "closewindow") {
        // What the window's close button does.
        done();
        // HoldWindowClose answers true when the editor keeps the window open. Otherwise only
        // "quit" is logged; the script doesn't close the window itself.
        if (!HoldWindowClose()) Line("quit");
    } else if (op == "close") {
        done();
        CloseEditor();
        CloseMine();
    } else if (op == "rename") {
        const int id = Whole(in, line, "a level id");
        Rename(id, Rest(in));
    } else if (op == "delete") {
        const int id = Whole(in, line, "a level id");
        done();
        Delete(id);
    } else if (op == "show") {
        done();
        Line("board " + std::to_string(Level().Width()) + "x" + std::to_string(Level().Height()) +
             " " + BoardText(Level()));
        for (const EditTrigger& t : Level().Triggers()) {
            std::string l = "trigger " + SquareText(t.at) + " " + ToText(t.kind);
            // Each block gets its own brackets, holding its direction, its steps and then its
            // tiles, so a trigger with two blocks shows two groups on one line.
            for (const EditBlock& b : t.blocks) {
                l += " [" + ToText(b.direction) + " " + std::to_string(b.steps);
                for (EditSquare s : b.tiles) l += " " + SquareText(s);
                l += "]";
            }
            Line(l);
        }
    } else if (op == "leave") {
        std::string answer;
        in >> answer;
        done();
        // A missing answer leaves the string empty and is refused here too, so AnswerLeave gets
        // only these three words.
        if (answer != "keep" && answer != "discard" && answer != "save")
            Malformed(line, "expected keep, discard or save");
        AnswerLeave(answer);
    } else if (op == "discard") {
        done();
        Discard();
    } else if (op == "rows") {
        done();
        // The callback is optional; with none set, the command logs nothing.
        if (describeRows)
            for (const std::string& row : describeRows()) Line("row " + row);
    } else if (op == "scores") {
        done();
        if (describeScores)
            for (const std::string& row : describeScores()) Line("score " + row);
    } else if (op == "list") {
        done();
        for (const MyLevels::Entry& e : mine_->Levels())
            Line("level " + std::to_string(e.id) + " " +
                 std::to_string(LevelResults::BestStars(MyLevels::GameId(e.id))) + " stars " +
                 e.name);
    } else {
        Malformed(line, "unknown editor command '" + op + "'");
    }
}
