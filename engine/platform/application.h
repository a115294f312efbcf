#pragma once
// The application entry object: the host calls it at launch, background and foreground.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    // The one living application, or null.
    static Application* getInstance();

    // Before the surface exists: ask for its attributes (see View::setSurfaceAttributes).
    virtual void initSurfaceAttributes() {}
    // Once the surface exists; false stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
