#pragma once
// What a page view needs of its document: the project it shows. The workstation's document implements
// it; a view whose document does not has nothing to show and leaves its controls as they are.

class CProject;

class IProjectDocument {
public:
    virtual ~IProjectDocument() = default;
    virtual CProject& GetProject() = 0;
};
