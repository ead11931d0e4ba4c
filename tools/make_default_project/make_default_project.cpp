// make_default_project <output.qv7>: builds the factory project with the program's own model and
// writes it as a project file.

#include "model/project.h"
#include "model/project_file.h"
#include "tools/make_default_project/default_project.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_default_project <output.qv7>\n");
        return 2;
    }
    CProject project;
    project.Reset(project.GetGlobalChannel());
    BuildDefaultProject(project);
    const tagDocumentResult result = SaveProjectFile(project, argv[1]);
    if (!result.Succeeded()) {
        std::fprintf(stderr, "make_default_project: %s (%s)\n", result.m_pszMessage, argv[1]);
        return 1;
    }
    return 0;
}
