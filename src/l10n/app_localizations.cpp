// The localised texts arrive with AppLocalizations.
