#pragma once

class App;

// Gives the services and the shell their ways to the features above them. Callbacks die with `app`.
void connectServices(App& app);

// Leads the session's ways to the screens that serve them.
void connectSession(App& app);

// Shows the session's notices on the screens that hold them, once the session has started.
void connectSessionNotices(App& app);

// Gives the scripts the commands of the screens above them.
void connectScripts(App& app);
