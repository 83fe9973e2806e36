// A data fault carries its file, member path and cause as fields, and a failed reference keeps
// the referenced file's error; the message stays "file: member: cause".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixtures.h"

namespace Engine::Testing {
namespace {

// The three parts of an error kept apart, so that a test can tell a wrong split from a wrong text.
// The member is empty when the fault concerns a whole file.
struct Fields {
    std::string file, member, cause;
};

// One row of the table below: the files to write, how to load the first of them, and the error
// expected at both ends of the chain.
struct FaultCase {
    const char* name;
    /// Files of the scratch folder; the first is the one loaded.
    std::vector<std::pair<std::string, std::string>> files;
    // Chooses LoadTemplate over LoadAsset, since the two read different top-level shapes:
    // "template" against "type" and "fields".
    bool asTemplate;
    /// The error thrown, with <root> for the scratch folder.
    Fields outer;
    /// The innermost error (the file at fault); equal to outer when nothing is wrapped.
    Fields root;
    /// Errors between outer and root (1 for one failed reference).
    int wrapped;
};

// Replaces each marker, whose length is the 6 passed to replace. The search starts again from the
// front each time, so root must not contain the marker itself or the loop would not end. Text
// without a marker comes back unchanged.
std::string WithRoot(std::string text, const std::string& root) {
    for (size_t at; (at = text.find("<root>")) != std::string::npos;) text.replace(at, 6, root);
    return text;
}

// Builds the full message from the expected parts, leaving out the member and its separator when
// it is empty. With file "a.json", member "fields.x" and cause "bad" it gives "a.json: fields.x:
// bad"; without the member, "a.json: bad".
std::string Message(const Fields& f) {
    return f.file + ": " + (f.member.empty() ? "" : f.member + ": ") + f.cause;
}

class DataErrorFields : public ::testing::Test {
protected:
    void SetUp() override { RegisterDataTestTypes(); }
};

TEST_F(DataErrorFields, EachKindOfFaultNamesFileMemberAndCause) {
    // An opening that is left unclosed on purpose: each row adds the fields object and then one
    // more brace to close the asset.
    const std::string sink = R"({"type": "TestKitchenSink", "fields": )";
    // Rows with nothing wrapped repeat the same fields for outer and root. In a failed reference
    // the outer error names the member holding the reference, while the root names the referenced
    // file and the member inside it. The row going two files down runs bad.json, mid.json,
    // broken.json, so two errors sit below the outer one and its cause spells out the whole chain.
    const std::vector<FaultCase> cases = {
        {"wrong kind",
         {{"defs/bad.json", sink + R"({"number": "five"}})"}},
         false,
         {"defs/bad.json", "fields.number", "expected an integer, found a string"},
         {"defs/bad.json", "fields.number", "expected an integer, found a string"},
         0},
        {"out of range",
         {{"defs/bad.json", sink + R"({"numbers": [1, 3000000000]}})"}},
         false,
         {"defs/bad.json", "fields.numbers[1]",
          "3000000000 is out of range for a 32-bit integer (-2147483648 <= value <= 2147483647)"},
         {"defs/bad.json", "fields.numbers[1]",
          "3000000000 is out of range for a 32-bit integer (-2147483648 <= value <= 2147483647)"},
         0},
        {"missing reference",
         {{"defs/bad.json", sink + R"({"other": "defs/nowhere.json"}})"}},
         false,
         {"defs/bad.json", "fields.other",
          "asset reference failed: defs/nowhere.json: missing file (looked in <root>)"},
         {"defs/nowhere.json", "", "missing file (looked in <root>)"},
         1},
        {"nested member in a template component",
         {{"templates/bad.json",
           R"({"template": {"children": [{"components": [{"type": "TestHolder", "fields": {"value": "x"}}]}]}})"}},
         true,
         {"templates/bad.json", "template.children[0].components[0] (TestHolder).fields.value",
          "expected an integer, found a string"},
         {"templates/bad.json", "template.children[0].components[0] (TestHolder).fields.value",
          "expected an integer, found a string"},
         0},
        {"a cause with ': ' in it",
         {{"templates/bad.json",
           R"({"template": {"components": [{"type": "TestHolder", "fields": {"peer": {"ref": "ghost"}}}]}})"}},
         true,
         {"templates/bad.json", "template.components[0] (TestHolder).fields.peer",
          "dangling reference: no object or component has id 'ghost'"},
         {"templates/bad.json", "template.components[0] (TestHolder).fields.peer",
          "dangling reference: no object or component has id 'ghost'"},
         0},
        {"an asset reference failing inside another file",
         {{"templates/bad.json",
           R"({"template": {"components": [{"type": "TestHolder", "fields": {"asset": "defs/broken.json"}}]}})"},
          {"defs/broken.json", sink + R"({"inner": {"cnt": 1}}})"}},
         true,
         {"templates/bad.json", "template.components[0] (TestHolder).fields.asset",
          "asset reference failed: defs/broken.json: fields.inner: unknown member 'cnt'"},
         {"defs/broken.json", "fields.inner", "unknown member 'cnt'"},
         1},
        {"a template reference failing two files down",
         {{"templates/bad.json",
           R"({"template": {"components": [{"type": "TestHolder", "fields": {"templateRef": {"template": "templates/mid.json"}}}]}})"},
          {"templates/mid.json",
           R"({"template": {"components": [{"type": "TestHolder", "fields": {"asset": "defs/broken.json"}}]}})"},
          {"defs/broken.json", sink + R"({"flag": 1}})"}},
         true,
         {"templates/bad.json", "template.components[0] (TestHolder).fields.templateRef",
          "template reference failed: templates/mid.json: template.components[0] (TestHolder).fields.asset: "
          "asset reference failed: defs/broken.json: fields.flag: expected a bool (true or false), found an "
          "integer"},
         {"defs/broken.json", "fields.flag", "expected a bool (true or false), found an integer"},
         2},
        // Wrong kinds name the kind expected, the member's type for references.
        {"a reference to a component of another type",
         {{"templates/bad.json",
           R"({"template": {"components": [{"type": "TestHolder", "fields": {"point": {"ref": "h"}}}, {"type": "TestHolder", "id": "h"}]}})"}},
         true,
         {"templates/bad.json", "template.components[0] (TestHolder).fields.point",
          "the reference does not name an object of the member's type (Transform)"},
         {"templates/bad.json", "template.components[0] (TestHolder).fields.point",
          "the reference does not name an object of the member's type (Transform)"},
         0},
        {"a reference to an object without the member's component",
         {{"templates/bad.json",
           R"({"template": {"children": [{"id": "empty"}], "components": [{"type": "TestHolder", "fields": {"peer": {"ref": "empty"}}}]}})"}},
         true,
         {"templates/bad.json", "template.components[0] (TestHolder).fields.peer",
          "'empty' has no component of the member's type (TestHolder)"},
         {"templates/bad.json", "template.components[0] (TestHolder).fields.peer",
          "'empty' has no component of the member's type (TestHolder)"},
         0},
        {"an asset path leaving the folder",
         {{"defs/bad.json", sink + R"({"other": "../outside.json"}})"}},
         false,
         {"defs/bad.json", "fields.other",
          "asset reference failed: ../outside.json: asset paths may not leave the assets folder"},
         {"../outside.json", "", "asset paths may not leave the assets folder"},
         1},
    };
    // Each row gets a new folder and a new database, so files or cached assets from one row cannot
    // affect the next, though many rows reuse the same file names.
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchAssets files;
        // All the files must exist before the load starts, because references are followed while
        // the first file is being read.
        for (const auto& [path, text] : c.files) files.Write(path, text);
        AssetDatabase db(files.Root());
        // The folder's name changes from run to run, so the expected causes can only be completed
        // here.
        const std::string root = files.Root().string();
        try {
            if (c.asTemplate)
                db.LoadTemplate(c.files.front().first);
            else
                db.LoadAsset(c.files.front().first);
            // A non-fatal failure, so the remaining rows still run.
            ADD_FAILURE() << "no error";
            continue;
        } catch (const DataError& e) {
            const Fields outer{c.outer.file, c.outer.member, WithRoot(c.outer.cause, root)};
            const Fields inner{c.root.file, c.root.member, WithRoot(c.root.cause, root)};
            EXPECT_EQ(e.File(), outer.file);
            EXPECT_EQ(e.Member(), outer.member);
            EXPECT_EQ(e.Cause(), outer.cause);
            // The parts were checked one by one above; this checks that they are also joined
            // correctly in the text people see.
            EXPECT_EQ(std::string(e.what()), Message(outer));
            int depth = 0;
            // Counts the errors below the caught one by following Inner until it is null. An
            // unwrapped error gives 0 and a single failed reference gives 1.
            for (const DataError* link = e.Inner(); link; link = link->Inner()) ++depth;
            EXPECT_EQ(depth, c.wrapped);
            // Root goes straight to the innermost error. With nothing wrapped it must describe the
            // same fault as the caught error, which is why those rows list the same fields twice.
            const DataError& r = e.Root();
            EXPECT_EQ(r.File(), inner.file);
            EXPECT_EQ(r.Member(), inner.member);
            EXPECT_EQ(r.Cause(), inner.cause);
            EXPECT_EQ(std::string(r.what()), Message(inner));
            EXPECT_EQ(r.Inner(), nullptr);
            if (e.Inner()) {  // the wrapping message ends with the wrapped one, as it always did
                // The cause is a prefix such as "asset reference failed: " followed by the inner
                // error's full message, so the outer text alone still tells the whole story.
                EXPECT_TRUE(e.Cause().ends_with(e.Inner()->what())) << e.Cause();
            }
        }
    }
}

TEST_F(DataErrorFields, AWholeFileFaultHasNoMemberAndACopyKeepsEveryField) {
    ScratchAssets files;
    // The JSON stops inside the fields object, so parsing fails before there is a member to name.
    files.Write("defs/bad.json", R"({"type": "TestKitchenSink", "fields": {)");
    AssetDatabase db(files.Root());
    try {
        db.LoadAsset("defs/bad.json");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), "defs/bad.json");
        EXPECT_EQ(e.Member(), "");
        // Finding the prefix at position 0 means the cause starts with it. What follows is the
        // parser's own wording, so it is not compared.
        EXPECT_EQ(e.Cause().rfind("malformed JSON: ", 0), 0u) << e.Cause();
        EXPECT_EQ(std::string(e.what()), "defs/bad.json: " + e.Cause());
        // Detail is the message without the file. With no member to put in front, it equals the
        // cause; the copy below shows the form with one.
        EXPECT_EQ(e.Detail(), e.Cause());
    }
    // The inner error is passed as a temporary that ends with this statement, so the wrapping
    // error has to keep hold of it by itself for the checks below to work.
    const DataError wrapped("a.json", "fields.x", "asset reference failed: b.json: y: z",
                            DataError("b.json", "y", "z"));
    const DataError copy = wrapped;  // what a catch by value or a kept error holds
    EXPECT_EQ(copy.Detail(), "fields.x: asset reference failed: b.json: y: z");
    // Stops the test if the copy lost its inner error, before the next lines look into it.
    ASSERT_NE(copy.Inner(), nullptr);
    EXPECT_EQ(copy.Root().File(), "b.json");
    EXPECT_EQ(copy.Root().Member(), "y");
    EXPECT_EQ(copy.Root().Cause(), "z");
    // The one-argument form has no file, so the message must be the bare text, with no empty name
    // or colon in front.
    EXPECT_EQ(std::string(DataError("an empty asset path").what()), "an empty asset path");
    EXPECT_EQ(DataError("an empty asset path").File(), "");
}

}  // namespace
}  // namespace Engine::Testing
