/*
 * Checks how NumberedSiblings finds the files beside a base file that are named as the base, an
 * optional number in brackets, then a suffix; how it lists them oldest first, with the unnumbered
 * name ahead of the numbered ones in rising order; and how it names the next one. Each test plants
 * files in a temporary folder and asks only findAll and getNext.
 */
#include "NumberedSiblings.h"
#include "TestSupport.h"

using namespace TestSupport;

TEST (NumberedSiblings, GivenSiblingsOfEveryKind_ThenAllAreFoundOldestFirstAndTheNextTakesTheNumberAfterTheHighest)
{
    TempFolder temp;
    const NumberedSiblings backups (temp["Room.vyr"], ".bak");

    // Only four of these, with the dangling link, count as backups: "(1)", "(x)", the zero-padded
    // number with an extra suffix, another base name and another suffix are all left out of
    // findAll.
    for (auto* name : { "Room.vyr(10).bak", "Room.vyr.bak", "Room.vyr(3).bak",
                        "Room.vyr(x).bak", "Room.vyr(1).bak", "Room.vyr(0003).bak.old", "Other.vyr.bak", "Room.vyr.bak2" })
        ASSERT_TRUE (temp[name].replaceWithText ("x"));

    ASSERT_TRUE (makeLink (temp["Room.vyr(4).bak"], temp["nowhere"]));     // a dangling link holds its number too

    juce::StringArray found;

    for (auto& file : backups.findAll())
        found.add (file.getFileName());

    EXPECT_EQ (found, textsOf ({ "Room.vyr.bak", "Room.vyr(3).bak", "Room.vyr(4).bak", "Room.vyr(10).bak" }));
    EXPECT_EQ (backups.getNext(), temp["Room.vyr(11).bak"]);
}

TEST (NumberedSiblings, GivenNoneOrACraftedHighNumber_ThenTheNextIsStillAFreeNumberedName)
{
    TempFolder temp;
    const NumberedSiblings backups (temp["Room.vyr"], ".bak");
    EXPECT_EQ (backups.getNext(), temp["Room.vyr.bak"]);

    ASSERT_TRUE (temp["Room.vyr(2147483646).bak"].replaceWithText ("x"));
    // Its number does not fit an int, so it is neither found nor taken as the highest, which
    // leaves the next number at 2147483647.
    ASSERT_TRUE (temp["Room.vyr(99999999999).bak"].replaceWithText ("x"));     // beyond any number: not one of them

    EXPECT_EQ (backups.getNext(), temp["Room.vyr(2147483647).bak"]);
    EXPECT_EQ (backups.findAll().size(), 1);

    ASSERT_TRUE (temp["Room.vyr(2147483647).bak"].replaceWithText ("x"));
    EXPECT_EQ (backups.getNext(), temp["Room.vyr.bak"]);       // nothing above it: the lowest free number
}
