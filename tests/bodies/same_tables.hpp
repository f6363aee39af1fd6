/*
 * Compares two bodies table by table, first the highest slots and then each slot's contents, and
 * reports differences as test failures. The first body is the reference; the second is also
 * checked for correct back-links, so the order of the arguments matters. A fatal failure ends only
 * this helper, not the test that called it. Both bodies are only read.
 */
#pragma once
// The comparison of two bodies' tables that the file tests share.

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include <pliant/bodies/adv_body.hpp>
#include <pliant/core/mass.hpp>
#include <pliant/platform/image.hpp>

namespace pliant::test {

// Same counts, same occupied slots and the same contents in them. Automatic (negative)
// groups are private to each body, so only which masses share one is compared.
inline void ExpectSameTables(TAdvBody& a, TAdvBody& b) {
    EXPECT_EQ(a.GetName(), b.GetName());
    // These are fatal because the loops below take their bounds from the first body and read the
    // second at the same slots.
    ASSERT_EQ(a.MassMaxIndex(), b.MassMaxIndex());
    ASSERT_EQ(a.ConMaxIndex(), b.ConMaxIndex());
    ASSERT_EQ(a.ImageMaxIndex(), b.ImageMaxIndex());
    ASSERT_EQ(a.RigMaxIndex(), b.RigMaxIndex());
    std::map<int, int> groupOfA, groupOfB;  // the group pairing, both ways
    for (int s = 0; s < a.mIndex; ++s) {
        // Occupancy must agree before anything is read from the slot. After that, an empty slot in
        // one is empty in both and can be skipped.
        ASSERT_EQ(a.MassExists(s), b.MassExists(s)) << "mass " << s;
        if (!a.MassExists(s)) continue;
        EXPECT_EQ(a.MassGetX(s), b.MassGetX(s)) << "mass " << s;
        EXPECT_EQ(a.MassGetY(s), b.MassGetY(s)) << "mass " << s;
        EXPECT_EQ(a.MassGetMass(s), b.MassGetMass(s)) << "mass " << s;
        EXPECT_EQ(a.MassGetRadius(s), b.MassGetRadius(s)) << "mass " << s;
        EXPECT_EQ(a.MassGetFriction(s), b.MassGetFriction(s)) << "mass " << s;
        EXPECT_EQ(a.MassGetName(s), b.MassGetName(s)) << "mass " << s;
        EXPECT_EQ(a.MassIsFrozen(s), b.MassIsFrozen(s)) << "mass " << s;
        EXPECT_EQ(a.MassGetVX(s), b.MassGetVX(s)) << "mass " << s;
        EXPECT_EQ(a.MassGetVY(s), b.MassGetVY(s)) << "mass " << s;
        // Checked on the second body alone: its masses must know their own slot and belong to it,
        // not to the body they were taken from.
        EXPECT_EQ(b.MassGet(s)->index, s);
        EXPECT_EQ(b.MassGet(s)->abID, b.aIndex);
        const int ga = a.MassGetColGroup(s);
        const int gb = b.MassGetColGroup(s);
        // Groups from 0 up are set by the user and must match exactly.
        if (ga >= 0) {
            EXPECT_EQ(ga, gb) << "mass " << s;
        }
        // emplace inserts only when the key is new and otherwise returns the old entry, so the
        // first mass of a group fixes the partner and later ones are held to it. Both directions
        // are needed: with groups -2, -3 against -7, -7 the first map finds -7 each time, but the
        // second holds -2 for -7 and rejects -3.
        EXPECT_EQ(groupOfA.emplace(ga, gb).first->second, gb) << "mass " << s;
        EXPECT_EQ(groupOfB.emplace(gb, ga).first->second, ga) << "mass " << s;
    }
    for (int s = 0; s < a.cIndex; ++s) {
        ASSERT_EQ(a.ConExists(s), b.ConExists(s)) << "constraint " << s;
        if (!a.ConExists(s)) continue;
        // The ends are compared as slot numbers, since each body has mass objects of its own.
        EXPECT_EQ(a.ConGetMass1(s), b.ConGetMass1(s));
        EXPECT_EQ(a.ConGetMass2(s), b.ConGetMass2(s));
        EXPECT_EQ(a.ConGetRestLength(s), b.ConGetRestLength(s));
        EXPECT_EQ(a.ConGetStiffness(s), b.ConGetStiffness(s));
        EXPECT_EQ(a.ConGetName(s), b.ConGetName(s));
        EXPECT_EQ(b.ConGet(s)->index, s);
    }
    for (int s = 0; s < a.iIndex; ++s) {
        ASSERT_EQ(a.ImageExists(s), b.ImageExists(s)) << "image " << s;
        if (!a.ImageExists(s)) continue;
        // Images are compared through their fields and not as references, so bodies that hold
        // separate image objects can still match.
        EXPECT_EQ(a.ImageGet(s)->pixels, b.ImageGet(s)->pixels) << "image " << s;
        EXPECT_EQ(a.ImageGet(s)->handleX, b.ImageGet(s)->handleX) << "image " << s;
        EXPECT_EQ(a.ImageGet(s)->handleY, b.ImageGet(s)->handleY) << "image " << s;
        EXPECT_EQ(a.ImageGet(s)->width, b.ImageGet(s)->width) << "image " << s;
        EXPECT_EQ(a.ImageGet(s)->flags, b.ImageGet(s)->flags) << "image " << s;
    }
    for (int s = 0; s < a.rIndex; ++s) {
        ASSERT_EQ(a.RigExists(s), b.RigExists(s)) << "rig " << s;
        if (!a.RigExists(s)) continue;
        // Image, mass and constraint are slot numbers here too, so a rig matches when it points to
        // the same places in its own body's tables.
        EXPECT_EQ(a.RigGetImage(s), b.RigGetImage(s));
        EXPECT_EQ(a.RigGetMass(s), b.RigGetMass(s));
        EXPECT_EQ(a.RigGetConstraint(s), b.RigGetConstraint(s));
        EXPECT_EQ(a.RigGetAngle(s), b.RigGetAngle(s));
        EXPECT_EQ(a.RigGetBlend(s), b.RigGetBlend(s));
        EXPECT_EQ(a.RigGetAlpha(s), b.RigGetAlpha(s));
        float sxA = 0, syA = 0, sxB = 0, syB = 0;
        a.RigGetScale(s, sxA, syA);
        b.RigGetScale(s, sxB, syB);
        EXPECT_EQ(sxA, sxB);
        EXPECT_EQ(syA, syB);
        int rA = 0, gA = 0, bA = 0, rB = 0, gB = 0, bB = 0;
        a.RigGetColor(s, rA, gA, bA);
        b.RigGetColor(s, rB, gB, bB);
        // std::tie joins the channels into one comparison, so a mismatch is reported with all
        // three values.
        EXPECT_EQ(std::tie(rA, gA, bA), std::tie(rB, gB, bB));
        EXPECT_EQ(a.RigGetName(s), b.RigGetName(s));
        EXPECT_EQ(b.RigGet(s)->index, s);
    }
}

}  // namespace pliant::test
