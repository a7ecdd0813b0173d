// scratch_folder.h - a test case's own folder in the test's work folder, made empty before the case
// and removed after it, through gaugekit's file layer, which takes any name: for the tests that link
// gaugekit_core.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "test_support.h"

class ScratchFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        root_ = WorkPath(TestName(std::string(info->test_suite_name()) + "_" + info->name()));
        std::string error;
        ASSERT_TRUE(gaugekit::RemoveTree(root_, &error)) << error;
        ASSERT_TRUE(gaugekit::MakeDirectories(root_, &error)) << error;
    }
    void TearDown() override
    {
        std::string error;
        EXPECT_TRUE(gaugekit::RemoveTree(root_, &error)) << error;
    }

    std::string root_;  // the case's folder, named after it
};
